/*
 * Implements the window fixture: it owns a TMain with a private settings file and offers typing,
 * focus and reading helpers that find widgets by object name. A repeating timer looks for a modal
 * dialog, records and closes it, so that a test is not stuck behind one. Typing and focus need an
 * active window, so Open comes first. Records not fetched with TakeDialogs become failures in the
 * destructor.
 */
#include "window_fixture.h"

#include <QApplication>
#include <QFile>
#include <QStyle>
#include <QTest>

namespace ventaric {

// An upper limit in milliseconds; the waits end as soon as their condition holds.
constexpr int kWaitMs = 5000;

// dir_ is declared before ini_path_, so the folder exists when the path is built.
WindowTest::WindowTest() : ini_path_(dir_.filePath(QStringLiteral("ventaric.INI"))) {
  window_ = std::make_unique<TMain>(ini_path_);
  watchdog_.setInterval(20);
  QObject::connect(&watchdog_, &QTimer::timeout, [this] { CloseModalDialog(); });
  watchdog_.start();
}

WindowTest::~WindowTest() {
  // Goes first, while the timer and the record still exist. reset() clears the pointer before
  // deleting, which is why CloseModalDialog tests it for null.
  window_.reset();
  for (const SeenDialog& dialog : dialogs_) {
    ADD_FAILURE() << "unexpected dialog: " << dialog.text.toStdString();
  }
}

void WindowTest::CloseModalDialog() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr) return;
  auto* box = qobject_cast<QMessageBox*>(modal);
  // Recorded before closing, to capture the window as it was under the dialog. Dialogs other than
  // message boxes get an empty text.
  dialogs_.push_back({modal->windowTitle(), box != nullptr ? box->text() : QString(),
                      window_ != nullptr && ResultsShown()});
  modal->close();
}

void WindowTest::Open() {
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get(), kWaitMs));
}

void WindowTest::Close() { window_->close(); }

void WindowTest::StoreSettings(const QByteArray& bytes) const {
  QFile file(ini_path_);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QList<QByteArray> WindowTest::StoredLines() const {
  QFile file(ini_path_);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QList<QByteArray> lines = file.readAll().split('\n');
  // Splitting "5\r\n" gives "5\r" and an empty piece behind the last line feed, which is no line.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  for (QByteArray& line : lines) {
    EXPECT_TRUE(line.endsWith('\r'));
    line.chop(1);
  }
  return lines;
}

QLineEdit* WindowTest::Box(const char* name) const {
  auto* box = window_->findChild<QLineEdit*>(QString::fromLatin1(name));
  EXPECT_NE(box, nullptr) << name;
  return box;
}

QWidget* WindowTest::Control(const char* name) const {
  auto* control = window_->findChild<QWidget*>(QString::fromLatin1(name));
  EXPECT_NE(control, nullptr) << name;
  return control;
}

void WindowTest::Focus(const char* name) {
  QWidget* control = Control(name);
  control->setFocus(Qt::MouseFocusReason);
  // A widget has the focus only in an active window, so this wait runs out if the window is not
  // open.
  EXPECT_TRUE(QTest::qWaitFor([control] { return control->hasFocus(); }, kWaitMs)) << name;
}

// Sends key events as a user would, and fails if the box did not take every character.
void WindowTest::Type(const char* name, const QString& text) {
  Focus(name);
  QLineEdit* box = Box(name);
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Delete);
  QTest::keyClicks(box, text);
  EXPECT_EQ(box->text(), text);
}

void WindowTest::TypeAndLeave(const char* name, const QString& text) {
  Type(name, text);
  QTest::keyClick(Box(name), Qt::Key_Tab);
  EXPECT_FALSE(Box(name)->hasFocus()) << name;
}

bool WindowTest::IsRed(const char* name) const {
  const QColor base = Box(name)->palette().color(QPalette::Base);
  const QColor standard = window_->style()->standardPalette().color(QPalette::Base);
  // Any third colour is a failure, not just "not red".
  EXPECT_TRUE(base == QColor(255, 0, 0) || base == standard) << name;
  return base == QColor(255, 0, 0);
}

// ARes sets the expected state and the other controls must agree with it. isHidden() asks about
// the control itself, so the answer does not depend on the window being shown.
bool WindowTest::ResultsShown() const {
  const char* results[] = {"ARes",  "PRes",  "InvCnt",  "HaCnt",
                           "FaCnt", "FfCnt", "ScorTxt", "CntTxt"};
  const bool shown = !Control("ARes")->isHidden();
  for (const char* name : results) EXPECT_EQ(!Control(name)->isHidden(), shown) << name;
  return shown;
}

QStringList WindowTest::Results() const {
  QStringList texts;
  for (const char* name : {"InvCnt", "HaCnt", "FaCnt", "FfCnt", "ARes", "PRes"}) {
    texts << Box(name)->text();
  }
  return texts;
}

bool WindowTest::WaitForDialog() {
  // Events are handled during the wait, which lets the report open and the watchdog run.
  return QTest::qWaitFor([this] { return !dialogs_.empty(); }, kWaitMs);
}

std::vector<SeenDialog> WindowTest::TakeDialogs() { return std::exchange(dialogs_, {}); }

}  // namespace ventaric
