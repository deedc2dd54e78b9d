/*
 * Runs a design search on its own thread and follows it from a timer on the window's thread.
 * StartFit turns the texts into request_ and launches the search; Poll watches the future, and
 * Finish takes the outcome and hands a chosen design to apply_. The two threads share request_,
 * which must not change while a search runs, and the atomic cancel flag and counters. A valid
 * pending_ is what marks a search as running, until Finish empties it.
 */
#include "app/fit_dialog.h"

#include <QApplication>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "block/block_methods.h"
#include "estimate/form_table.h"
#include "liberty/liberty_file.h"
#include "study/meet_request.h"

namespace ventaric {
namespace {

// How often the dialog looks at a running search.
constexpr int kPollMs = 50;

QLineEdit* LineEdit(const char* name, const char* text, QWidget* parent) {
  auto* edit = new QLineEdit(QString::fromLatin1(text), parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

QString DesignLine(const MeetCandidate& c) {
  QString line = QStringLiteral("Chosen: %1 bits, %2 nonzero digits, %3 form")
                     .arg(c.bits)
                     .arg(c.digits)
                     .arg(QString::fromLatin1(FormName(c.form)));
  if (c.block) line += QStringLiteral(", block ") + QString::fromLatin1(BlockMethodName(*c.block));
  return line + QStringLiteral(", latency %1").arg(c.result.trace.graph.latency);
}

// Without a failure there is no margin to quote, so the general sentence stands alone.
QString FailureText(const MeetOutcome& outcome, const ResponseGoals& goals) {
  if (!outcome.failure) return QStringLiteral("No design meets the requirements.");
  return QStringLiteral("Nothing meets: at %1 bits, ").arg(outcome.failure_bits) +
         QString::fromStdString(MarginText(*outcome.failure, goals)) + QStringLiteral(".");
}

}  // namespace

FitDialog::FitDialog(std::function<FieldTexts()> texts, std::function<int64_t()> interp,
                     std::function<void(const FitResult&)> apply, QWidget* parent)
    : QDialog(parent),
      texts_(std::move(texts)),
      interp_(std::move(interp)),
      apply_(std::move(apply)),
      stopbands_(LineEdit("FitStopbands", "1.5:5", this)),
      attenuation_(LineEdit("FitAttenuation", "40", this)),
      passbands_(LineEdit("FitPassbands", "0:1", this)),
      ripple_(LineEdit("FitRipple", "0.5", this)),
      minimise_(new QComboBox(this)),
      clock_(LineEdit("FitClock", "", this)),
      library_(LineEdit("FitLibrary", "osu018", this)),
      progress_(new QLabel(this)),
      fit_(new QPushButton(QStringLiteral("Fit"), this)),
      cancel_(new QPushButton(QStringLiteral("Cancel"), this)) {
  setObjectName(QStringLiteral("FitDialog"));
  setWindowTitle(QStringLiteral("Fit to requirements"));
  minimise_->setObjectName(QStringLiteral("FitMinimise"));
  minimise_->addItems({QStringLiteral("area"), QStringLiteral("power")});
  progress_->setObjectName(QStringLiteral("FitProgress"));
  progress_->setWordWrap(true);
  fit_->setObjectName(QStringLiteral("FitButton"));
  cancel_->setObjectName(QStringLiteral("FitCancel"));
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Stopbands (MHz, F1:F2 ...)"), stopbands_);
  form->addRow(QStringLiteral("Least attenuation (dB, one per stopband)"), attenuation_);
  form->addRow(QStringLiteral("Passbands (MHz, F1:F2 ...)"), passbands_);
  form->addRow(QStringLiteral("Largest ripple (dB, one per passband)"), ripple_);
  form->addRow(QStringLiteral("Minimise"), minimise_);
  form->addRow(QStringLiteral("Clock (MHz, optional)"), clock_);
  form->addRow(QStringLiteral("Library for the clock"), library_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(fit_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(progress_);
  layout->addLayout(buttons);
  poll_.setInterval(kPollMs);
  connect(&poll_, &QTimer::timeout, this, &FitDialog::Poll);
  connect(fit_, &QPushButton::clicked, this, &FitDialog::StartFit);
  connect(cancel_, &QPushButton::clicked, this, &FitDialog::CancelOrClose);
}

// A search still running when the dialog goes is cancelled and waited for.
FitDialog::~FitDialog() {
  // The flag goes first, or the wait would last for the whole search. The wait is needed because
  // the search uses request_, the flag and the counters of this object.
  cancel_flag_ = true;
  if (pending_.valid()) pending_.wait();
  // The timer runs just while StartFit's override cursor is set, so it tells whether there is one
  // to take back.
  if (poll_.isActive()) QApplication::restoreOverrideCursor();
}

void FitDialog::StartFit() {
  // A second start would replace request_ while the running search reads it.
  if (running()) return;
  std::optional<CellTiming> timing;
  // A blank clock leaves `timing` empty, and the library is then not read at all.
  if (!clock_->text().trimmed().isEmpty()) {
    const auto figures =
        LibertyCellFigures(QFile::encodeName(library_->text().trimmed()).toStdString(), {});
    if (!figures) {
      progress_->setText(QString::fromStdString(LibertyErrorText(figures.error())));
      return;
    }
    timing = figures->timing;
  }
  const MeetLines lines{stopbands_->text().toStdString(),       attenuation_->text().toStdString(),
                        passbands_->text().toStdString(),       ripple_->text().toStdString(),
                        minimise_->currentText().toStdString(), clock_->text().toStdString()};
  // The window's texts and interpolation are taken here, on the window's thread, so later edits do
  // not reach the running search.
  Expected<MeetRequest> request = ReadMeetLines(texts_(), lines, timing, interp_());
  if (!request) {
    progress_->setText(
        QString::fromStdString(request.error().place + ": " + request.error().message));
    return;
  }
  request_ = std::move(request).value();
  // The window's list offers the direct, transposed and folded forms.
  request_->forms = {FilterForm::kDirect, FilterForm::kTransposed, FilterForm::kFolded};
  // Reset before the thread starts: a flag left from an earlier cancel would stop the new search
  // too.
  cancel_flag_ = false;
  done_ = 0;
  total_ = 0;
  MeetControl control;
  control.cancel = &cancel_flag_;
  // Called from the search, so it stores numbers only; widgets belong to the window's thread,
  // where Poll shows them.
  control.progress = [this](size_t done, size_t total) {
    done_ = done;
    total_ = total;
  };
  // `control` is copied because the local ends with StartFit, while its cancel pointer leads to a
  // member that outlives the search.
  pending_ = std::async(std::launch::async, [this, control] { return Meet(*request_, control); });
  fit_->setEnabled(false);
  progress_->setText(QStringLiteral("Searching..."));
  QApplication::setOverrideCursor(Qt::BusyCursor);
  poll_.start();
}

void FitDialog::Poll() {
  // A zero wait asks without blocking the window. Until the first progress report the line below
  // reads "0 of 0 tasks".
  if (pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    Finish();
    return;
  }
  progress_->setText(
      QStringLiteral("Searching: %1 of %2 tasks").arg(done_.load()).arg(total_.load()));
}

void FitDialog::Finish() {
  // The timer stops before get() empties pending_, since a later Poll would ask a future that has
  // no state.
  poll_.stop();
  QApplication::restoreOverrideCursor();
  fit_->setEnabled(true);
  const MeetOutcome outcome = pending_.get();
  // Tested before `chosen`, so a cancelled search applies nothing.
  if (outcome.cancelled) {
    progress_->setText(QStringLiteral("Cancelled."));
    return;
  }
  if (!outcome.chosen) {
    progress_->setText(FailureText(outcome, request_->goals));
    return;
  }
  // `chosen` in the outcome is an index into its candidates.
  const MeetCandidate& chosen = outcome.candidates[*outcome.chosen];
  progress_->setText(DesignLine(chosen));
  Pipelining pipelining;
  // Without a clock the pipelining keeps its defaults, which the window's ApplyFit turns into zero
  // levels.
  if (request_->clock_hz) pipelining = {0, request_->clock_hz, request_->timing};
  apply_({chosen, pipelining});
}

void FitDialog::CancelOrClose() {
  if (running()) {
    // Only asks the search to stop: the dialog stays busy until Poll finds the future ready and
    // Finish reports the end. A press after that closes the dialog.
    cancel_flag_ = true;
    return;
  }
  close();
}

}  // namespace ventaric
