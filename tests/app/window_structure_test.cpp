/*
 * Drives the main window with simulated keys, typing and clicks, and checks the structure view
 * that F2 or the window's action opens. The view is looked up by object name among the window's
 * children, so the tests open it first and assert the pointer before using it. They then change
 * input boxes and read the same view again, to show that an open view follows the estimate. The
 * export tests look at the view's message and at the file on disk.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/structure_view.h"
#include "window_fixture.h"

namespace ventaric {
namespace {

using WindowStructureTest = WindowTest;

// The search covers nested children too and gives null when no such view exists, so callers assert
// the result before using it.
StructureView* View(const TMain& window) {
  return window.findChild<StructureView*>(QStringLiteral("StructureView"));
}

TEST_F(WindowStructureTest, F2OpensTheReportOfTheCurrentEstimate) {
  Open();
  // The key goes to an input box, not to the window, so the shortcut has to work while the user is
  // editing.
  QTest::keyClick(Box("CoefInp"), Qt::Key_F2);
  StructureView* view = View(*window_);
  ASSERT_NE(view, nullptr);
  QTRY_VERIFY(view->isVisible());
  EXPECT_TRUE(view->text().contains("Adder count 10, adder depth 6, cell depth 13\n"));
  EXPECT_TRUE(view->text().contains("  s12 = -t8 - t2\n"));
}

TEST_F(WindowStructureTest, FollowsEveryNewEstimateAndSaysWhenThereIsNone) {
  Open();
  QTest::keyClick(Box("CoefInp"), Qt::Key_F2);
  StructureView* view = View(*window_);
  ASSERT_NE(view, nullptr);
  TypeAndLeave("DecInp", "1");
  EXPECT_TRUE(view->text().contains("  decimator       0 words of 1 bit\n"));
  // A factor of 0 is refused, so the view must drop the old report instead of leaving it on show;
  // the 2 that follows must bring a report back.
  TypeAndLeave("DecInp", "0");
  EXPECT_TRUE(view->text().startsWith("No estimate"));
  TypeAndLeave("DecInp", "2");
  EXPECT_TRUE(view->text().contains("  decimator       1 word of 1 bit"));
}

TEST_F(WindowStructureTest, TheContextMenuOffersTheViewAndTheLayoutStays) {
  Open();
  const QSize size = window_->size();
  EXPECT_EQ(window_->contextMenuPolicy(), Qt::ActionsContextMenu);
  auto* action = window_->findChild<QAction*>(QStringLiteral("StructureAction"));
  ASSERT_NE(action, nullptr);
  // With Qt::ActionsContextMenu the menu is built from the window's actions, so being in that list
  // is what puts the entry in the menu.
  EXPECT_TRUE(window_->actions().contains(action));
  EXPECT_EQ(action->shortcut(), QKeySequence(Qt::Key_F2));
  action->trigger();
  ASSERT_NE(View(*window_), nullptr);
  EXPECT_TRUE(View(*window_)->isVisible());
  EXPECT_EQ(window_->size(), size);
}

TEST_F(WindowStructureTest, TheReportCanBeSelectedAndCopiedButNotEdited) {
  Open();
  QTest::keyClick(Box("CoefInp"), Qt::Key_F2);
  auto* text = window_->findChild<QPlainTextEdit*>(QStringLiteral("StructureText"));
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->isReadOnly());
  // copy() takes the selection alone, so without selectAll() the clipboard would not receive the
  // report.
  text->selectAll();
  text->copy();
  EXPECT_EQ(QApplication::clipboard()->text(), text->toPlainText());
}

TEST_F(WindowStructureTest, ShowsTheBuiltCellsBesideTheEstimate) {
  Open();
  TypeAndLeave("CoefInp", "-11,-11");
  TypeAndLeave("MinInp", "0");
  TypeAndLeave("MaxInp", "255");
  TypeAndLeave("MulInp", "0");
  TypeAndLeave("DecInp", "1");
  QTest::keyClick(Box("CoefInp"), Qt::Key_F2);
  StructureView* view = View(*window_);
  ASSERT_NE(view, nullptr);
  // Both coefficients are negative, so the built counts must come with the line that says why they
  // differ.
  EXPECT_TRUE(view->text().contains("  built             22         9        23         8\n"))
      << view->text().toStdString();
  EXPECT_TRUE(view->text().contains(
      "  built differs: exact constants of subtracted and signed sums change adder out\n"));
}

TEST_F(WindowStructureTest, ExportsTheVerilogOfTheEstimateShown) {
  Open();
  QTest::keyClick(Box("CoefInp"), Qt::Key_F2);
  StructureView* view = View(*window_);
  ASSERT_NE(view, nullptr);
  auto* button = view->findChild<QPushButton*>(QStringLiteral("ExportVerilog"));
  ASSERT_NE(button, nullptr);
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QString answer = folder.filePath(QStringLiteral("default.v"));
  // The view asks this function for a path instead of opening a dialog. It captures answer by
  // reference, so assigning answer later redirects the next export.
  view->SetPathDialog([&answer] { return answer; });
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(view->message(), QStringLiteral("Verilog written to ") + answer);
  QFile file(answer);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().contains("// Cells: INV 11, HA 11, FA 13, FF 12.\n\nmodule INV"));

  // The folder does not exist, so the file cannot be created. The reason after the path is left
  // open.
  answer = folder.filePath(QStringLiteral("no-such-folder/default.v"));
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(view->message().startsWith(QStringLiteral("Not exported: ") + answer + ": "))
      << view->message().toStdString();

  TypeAndLeave("DecInp", "0");
  EXPECT_FALSE(button->isEnabled());
}

// A report of more taps than anyone reads is not made; the view says why, and the netlist of
// too many cells is refused before anything is built.
TEST_F(WindowStructureTest, RefusesToReportOrExportAFilterTooLarge) {
  Open();
  QTest::keyClick(Box("CoefInp"), Qt::Key_F2);
  StructureView* view = View(*window_);
  ASSERT_NE(view, nullptr);
  TypeAndLeave("MinInp", "-32768");
  TypeAndLeave("MaxInp", "32767");
  QString ones = QStringLiteral("1");
  // One item is already there, so the loop makes 65537 of them, one above the limit of 65536.
  for (int i = 1; i < 65537; ++i) ones += QStringLiteral(",1");
  Box("CoefInp")->setText(ones);
  Box("CoefInp")->setFocus();
  QTest::keyClick(Box("CoefInp"), Qt::Key_Tab);
  QTRY_COMPARE(view->text(), QStringLiteral("Filter too large to report: 65537 taps and "
                                            "subexpressions, more than 65536."));
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("large.v"));
  view->ExportVerilogTo(path);
  EXPECT_TRUE(
      view->message().startsWith(QStringLiteral("Not exported: Filter too large to build: ")))
      << view->message().toStdString();
  // A refused export must not leave even an empty file behind.
  EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace ventaric
