/*
 * Drives the real main window through the keyboard and the focus, and reads back what its boxes
 * show. Moving the focus from one box to another inside the window runs a cycle, so most tests
 * open the window, type into a box, leave it with Tab and look at texts, colours and visibility.
 * Reports appear as dialogs, which the fixture closes and records; a test that expects one must
 * wait for it and take it.
 */
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <cstdint>

#include "window_fixture.h"

namespace ventaric {
namespace {

// In the order of Results(): the four counts, then area and power.
const QStringList kDefaultResults = {"11", "11", "13", "12", "0.003204", "29.4"};

using WindowCycleTest = WindowTest;

// The result box is empty before Open, so the estimate comes with the activation and not with the
// construction.
TEST_F(WindowCycleTest, ShowsTheEstimateOfTheDefaultsAtFirstActivation) {
  EXPECT_TRUE(Box("ARes")->text().isEmpty());
  Open();
  EXPECT_TRUE(ResultsShown());
  EXPECT_EQ(Results(), kDefaultResults);
  for (const char* name :
       {"CoefInp", "MinInp", "MaxInp", "AddInp", "MulInp", "FsInp", "DecInp", "InvAInp", "HaAInp",
        "FaAInp", "FfAInp", "InvPInp", "HaPInp", "FaPInp", "FfPInp", "ARInp", "PRInp"}) {
    EXPECT_FALSE(IsRed(name)) << name;
  }
}

// 3000 pseudo-random full-scale 28-bit coefficients: an estimate of about two million patterns,
// far longer than the moment after which the busy cursor shows.
QString LongFilter() {
  QStringList coefs;
  uint64_t state = 12345;
  for (int i = 0; i < 3000; ++i) {
    // Unsigned arithmetic wraps modulo 2^64, so the fixed start value gives the same list in every
    // run. The signed shift by 36 keeps the top 28 bits, from -134217728 to 134217727.
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    coefs.append(QString::number(static_cast<int64_t>(state) >> 36));
  }
  return coefs.join(',');
}

TEST_F(WindowCycleTest, ShowsABusyCursorAndKeepsHandlingEventsWhileALongEstimateRuns) {
  Open();
  // The box must have the focus first, because it is leaving the box that runs the cycle.
  Focus("CoefInp");
  Box("CoefInp")->setText(LongFilter());
  bool busy_seen = false;
  int ticks = 0;
  QTimer watch;
  // These ticks can fire during the estimate only if the window handles events while it waits. The
  // flag stays set once the cursor has been seen, as the cursor is gone again by the time it is
  // checked.
  QObject::connect(&watch, &QTimer::timeout, [&] {
    ++ticks;
    const QCursor* cursor = QApplication::overrideCursor();
    busy_seen = busy_seen || (cursor != nullptr && cursor->shape() == Qt::WaitCursor);
  });
  watch.start(20);
  Focus("AddInp");  // the cycle runs, and waits for the estimate, inside this focus change
  watch.stop();
  EXPECT_TRUE(busy_seen) << ticks << " timer ticks during the estimate";
  // The cursor must be restored by the time the focus change returns.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(ResultsShown());
  EXPECT_NE(Results(), kDefaultResults);
  TypeAndLeave("CoefInp", "3,0,-25,0,150,256*");
  EXPECT_EQ(Results(), kDefaultResults);
}

TEST_F(WindowCycleTest, RescoresWhenTheRateChanges) {
  Open();
  TypeAndLeave("FsInp", "20");
  EXPECT_EQ(Results(), (QStringList{"11", "11", "13", "12", "0.003204", "58.8"}));
}

TEST_F(WindowCycleTest, EstimatesAgainWhenTheDecimationChanges) {
  Open();
  TypeAndLeave("DecInp", "1");
  EXPECT_EQ(Results(), (QStringList{"11", "11", "13", "10", "0.002964", "54"}));
}

// 1,5 is the default value in another spelling, so just the text changes; 2,5 changes the area
// too.
TEST_F(WindowCycleTest, RewritesTheRatioWithAPoint) {
  Open();
  TypeAndLeave("ARInp", "1,5");
  EXPECT_EQ(Box("ARInp")->text(), "1.5");
  EXPECT_EQ(Results(), kDefaultResults);
  TypeAndLeave("ARInp", "2,5");
  EXPECT_EQ(Box("ARInp")->text(), "2.5");
  EXPECT_EQ(Results(), (QStringList{"11", "11", "13", "12", "0.00534", "29.4"}));
}

// The rejected text stays in the box for the user to correct.
TEST_F(WindowCycleTest, ADecimationBelowOneTurnsRedAndHidesTheResults) {
  Open();
  for (const char* text : {"0", "-2"}) {
    TypeAndLeave("DecInp", QString::fromLatin1(text));
    EXPECT_TRUE(IsRed("DecInp")) << text;
    EXPECT_EQ(Box("DecInp")->text(), text);
    EXPECT_FALSE(ResultsShown()) << text;
  }
  TypeAndLeave("DecInp", "1");
  EXPECT_FALSE(IsRed("DecInp"));
  EXPECT_TRUE(ResultsShown());
  EXPECT_EQ(Results(), (QStringList{"11", "11", "13", "10", "0.002964", "54"}));
}

// Hiding does not clear the result boxes: they still hold the old texts while the list is invalid.
// The rate is rewritten at once but reaches the power, now 58.8, when the list is valid again.
TEST_F(WindowCycleTest, KeepsARateChangeMadeWhileTheListIsInvalid) {
  Open();
  TypeAndLeave("CoefInp", "1,x,3*");
  TypeAndLeave("FsInp", " 20,");
  EXPECT_TRUE(IsRed("CoefInp"));
  EXPECT_EQ(Box("CoefInp")->text(), "1,x,3*");
  EXPECT_FALSE(IsRed("FsInp"));
  EXPECT_EQ(Box("FsInp")->text(), "20");
  EXPECT_FALSE(ResultsShown());
  EXPECT_EQ(Results(), kDefaultResults);
  TypeAndLeave("CoefInp", "3;0;-25;0;150;256*");
  EXPECT_EQ(Box("CoefInp")->text(), "3,0,-25,0,150,256*");
  EXPECT_TRUE(ResultsShown());
  EXPECT_EQ(Results(), (QStringList{"11", "11", "13", "12", "0.003204", "58.8"}));
}

// The unchanged text with its blank and comma is the sign that no cycle ran, neither on leaving
// the window nor on coming back. Moving to another box then runs it.
TEST_F(WindowCycleTest, SwitchingToAnotherWindowRunsNoCycle) {
  Open();
  Type("FsInp", " 20,");
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_EQ(Box("FsInp")->text(), " 20,");
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  EXPECT_EQ(Box("FsInp")->text(), " 20,");
  Focus("DecInp");
  EXPECT_EQ(Box("FsInp")->text(), "20");
  EXPECT_EQ(Results(), (QStringList{"11", "11", "13", "12", "0.003204", "58.8"}));
}

TEST_F(WindowCycleTest, ReportsARealBeyondTheDoubleRangeAfterTheCycle) {
  Open();
  TypeAndLeave("MulInp", "1e400");
  // The report opens after the focus change has returned, so the test has to wait for it.
  ASSERT_TRUE(WaitForDialog());
  const std::vector<SeenDialog> dialogs = TakeDialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].title, "Ventaric");
  EXPECT_EQ(dialogs[0].text, "Floating point overflow.");
  // Recorded while the dialog was open: the results are hidden before the report appears.
  EXPECT_FALSE(dialogs[0].results_visible);
  EXPECT_TRUE(IsRed("MulInp"));
  EXPECT_EQ(Box("MulInp")->text(), "1e400");
}

TEST_F(WindowCycleTest, ReportsADcTermBeyond64BitsAndHidesTheResults) {
  Open();
  TypeAndLeave("MulInp", "1e19");
  ASSERT_TRUE(WaitForDialog());
  const std::vector<SeenDialog> dialogs = TakeDialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].title, "Ventaric");
  EXPECT_EQ(dialogs[0].text, "Invalid floating point operation.");
  EXPECT_FALSE(dialogs[0].results_visible);
  // The number itself is valid; it is the estimate that fails, so the box keeps its normal colour.
  EXPECT_FALSE(IsRed("MulInp"));

  // Moving on with the same filter values keeps the results hidden without a second report.
  window_->activateWindow();  // the closed report hands the activation back, as a desktop does
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  TypeAndLeave("FsInp", "20");
  QCoreApplication::processEvents();  // a report would open here, from the queue
  // This also clears the record, which the fixture checks at the end.
  EXPECT_TRUE(TakeDialogs().empty());
  EXPECT_FALSE(Box("ARes")->isVisible());
}

}  // namespace
}  // namespace ventaric
