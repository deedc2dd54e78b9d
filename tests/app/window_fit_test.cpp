#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <utility>

#include "app/fit_dialog.h"
#include "study/meet_request.h"
#include "syntax/read_inputs.h"
#include "window_fixture.h"

namespace ventaric {
namespace {

using WindowFitTest = WindowTest;

// The default filter's box read as reals: at least 20 dB from 3.5 MHz, at most 1 dB to 1 MHz.
const MeetLines kLines{"3.5:5", "20", "0:1", "1", "area", ""};

/// Opens the dialog from the context menu's action, fills its lines and runs the fit to its end.
FitDialog* RunFit(TMain& window, const MeetLines& lines) {
  window.findChild<QAction*>(QStringLiteral("FitAction"))->trigger();
  auto* dialog = window.findChild<FitDialog*>(QStringLiteral("FitDialog"));
  if (dialog == nullptr) return nullptr;
  const std::pair<const char*, const std::string*> fields[] = {
      {"FitStopbands", &lines.stopbands},
      {"FitAttenuation", &lines.min_attenuation},
      {"FitPassbands", &lines.passbands},
      {"FitRipple", &lines.max_ripple},
      {"FitClock", &lines.clock}};
  for (const auto& [name, text] : fields) {
    dialog->findChild<QLineEdit*>(QString::fromLatin1(name))
        ->setText(QString::fromStdString(*text));
  }
  dialog->findChild<QComboBox*>(QStringLiteral("FitMinimise"))
      ->setCurrentText(QString::fromStdString(lines.minimise));
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("FitButton")), Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([dialog] { return !dialog->running(); }, 20000));
  return dialog;
}

/// What the core search chooses for the window's default texts and `lines`.
MeetCandidate Expected(const MeetLines& lines, std::optional<CellTiming> timing) {
  MeetRequest request = ReadMeetLines(DefaultTexts(), lines, timing).value();
  request.forms = {FilterForm::kDirect, FilterForm::kTransposed, FilterForm::kFolded};
  const MeetOutcome outcome = Meet(request);
  return outcome.candidates.at(outcome.chosen.value());
}

QString ListOf(const std::vector<int64_t>& coefs) {
  QStringList texts;
  for (const int64_t c : coefs) texts.append(QString::number(c));
  return texts.join(',');
}

TEST_F(WindowFitTest, TheFitFillsTheCoefficientBoxAndTheFormAndEstimatesIt) {
  Open();
  const QStringList before = Results();
  FitDialog* dialog = RunFit(*window_, kLines);
  ASSERT_NE(dialog, nullptr);
  const MeetCandidate chosen = Expected(kLines, std::nullopt);
  EXPECT_TRUE(dialog->progress().startsWith(QStringLiteral("Chosen: %1 bits").arg(chosen.bits)))
      << dialog->progress().toStdString();
  EXPECT_EQ(Box("CoefInp")->text(), ListOf(chosen.result.trace.params.coefs));
  const int index = window_->findChild<QComboBox*>("StylCombo")->currentIndex();
  EXPECT_EQ(index, chosen.form == FilterForm::kTransposed ? 1 : 0);
  EXPECT_EQ(window_->findChild<QAction*>("FoldedAction")->isChecked(),
            chosen.form == FilterForm::kFolded);
  EXPECT_TRUE(window_->findChild<QAction*>("Pipeline_0")->isChecked());
  ASSERT_TRUE(ResultsShown());
  EXPECT_NE(Results(), before);
  EXPECT_EQ(Results()[4].toStdString(), chosen.result.area);
  if (const QByteArray shot = qgetenv("VENTARIC_FIT_SHOT"); !shot.isEmpty()) {
    dialog->grab().save(QString::fromLocal8Bit(shot) + "-dialog.png");
    window_->grab().save(QString::fromLocal8Bit(shot) + "-window.png");
  }
}

TEST_F(WindowFitTest, AFitToAClockChecksItsPipeliningAndAFaultIsShownInTheDialog) {
  Open();
  MeetLines clocked = kLines;
  clocked.clock = "850";  // met only pipelined by the window's filter on osu018
  FitDialog* dialog = RunFit(*window_, clocked);
  ASSERT_NE(dialog, nullptr);
  auto* entry = window_->findChild<QAction*>("Pipeline_clock");
  ASSERT_NE(entry, nullptr) << dialog->progress().toStdString();
  EXPECT_TRUE(entry->isChecked());
  EXPECT_FALSE(window_->findChild<QAction*>("Pipeline_0")->isChecked());
  EXPECT_TRUE(dialog->progress().contains(QStringLiteral("latency ")))
      << dialog->progress().toStdString();
  EXPECT_FALSE(dialog->progress().endsWith(QStringLiteral("latency 0")));
  // The second fit starts from the box, which now holds the first fit's integers.
  MeetLines beyond = kLines;
  beyond.min_attenuation = "30";
  RunFit(*window_, beyond);
  EXPECT_TRUE(dialog->progress().startsWith(
      QStringLiteral("Nothing meets: at 32 bits, stopband 1 (3.5:5 MHz) attenuation 20.35 dB")))
      << dialog->progress().toStdString();
}

}  // namespace
}  // namespace ventaric
