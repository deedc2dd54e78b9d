/*
 * Clicks single keys in the window and checks which control holds the focus afterwards, for Enter,
 * Tab and Alt with a letter. Enter follows a table of pairs, and leaving a box this way also
 * brings the results up to date or, after a bad text, hides them. Hidden results change the route:
 * the last input box then leads back to CoefInp rather than on to ARes.
 */
#include <QSignalSpy>
#include <QTest>

#include "window_fixture.h"

namespace ventaric {
namespace {

using WindowKeysTest = WindowTest;

struct EnterRow {
  const char* from;
  const char* to;
};

// Two chains, because StylCombo is a target but not a start: one runs from CoefInp to the list,
// the other from FsInp to ARes.
const EnterRow kEnterTable[] = {
    {"CoefInp", "MinInp"},   {"MinInp", "MaxInp"}, {"MaxInp", "AddInp"},  {"AddInp", "MulInp"},
    {"MulInp", "StylCombo"}, {"FsInp", "DecInp"},  {"DecInp", "InvAInp"}, {"InvAInp", "InvPInp"},
    {"InvPInp", "HaAInp"},   {"HaAInp", "HaPInp"}, {"HaPInp", "FaAInp"},  {"FaAInp", "FaPInp"},
    {"FaPInp", "FfAInp"},    {"FfAInp", "FfPInp"}, {"FfPInp", "ARInp"},   {"ARInp", "PRInp"},
    {"PRInp", "ARes"},
};

TEST_F(WindowKeysTest, EnterMovesTheFocusAlongTheTableWithoutReachingTheBox) {
  Open();
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    for (const EnterRow& row : kEnterTable) {
      Focus(row.from);
      QLineEdit* box = Box(row.from);
      const QString text = box->text();
      // The signal has to stay silent, which shows that the key is taken before the line edit acts
      // on it.
      QSignalSpy returns(box, &QLineEdit::returnPressed);
      const Qt::KeyboardModifiers keypad =
          key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
      QTest::keyClick(box, key, keypad);
      EXPECT_TRUE(Control(row.to)->hasFocus()) << row.from << " -> " << row.to;
      EXPECT_EQ(returns.count(), 0) << row.from;
      EXPECT_EQ(box->text(), text) << row.from;
    }
  }
}

TEST_F(WindowKeysTest, EnterRunsTheCycleOfTheBoxItLeaves) {
  Open();
  Type("DecInp", "1");
  QTest::keyClick(Box("DecInp"), Qt::Key_Return);
  EXPECT_TRUE(Box("InvAInp")->hasFocus());
  EXPECT_EQ(Results(), (QStringList{"11", "11", "13", "10", "0.002964", "54"}));
}

TEST_F(WindowKeysTest, EnterInTheLastBoxWrapsToTheCoefficientsWhileTheResultsAreHidden) {
  Open();
  Type("PRInp", "x");
  QTest::keyClick(Box("PRInp"), Qt::Key_Return);
  EXPECT_FALSE(ResultsShown());
  EXPECT_TRUE(IsRed("PRInp"));
  EXPECT_TRUE(Box("CoefInp")->hasFocus());
  // The second round edits nothing, so the wrap depends on the results being hidden and not on a
  // fresh change.
  Focus("PRInp");
  QTest::keyClick(Box("PRInp"), Qt::Key_Return);
  EXPECT_TRUE(Box("CoefInp")->hasFocus());
}

TEST_F(WindowKeysTest, TabWalksThroughTheResultsAndWraps) {
  Open();
  Focus("PRInp");
  for (const char* next : {"ARes", "PRes", "InvCnt", "HaCnt", "FaCnt", "FfCnt", "CoefInp"}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(Control(next)->hasFocus()) << next;
  }
}

TEST_F(WindowKeysTest, AltWithALabelsLetterFocusesItsBox) {
  Open();
  struct Row {
    Qt::Key letter;
    const char* box;
  };
  const Row rows[] = {
      {Qt::Key_I, "MinInp"}, {Qt::Key_A, "AddInp"},  {Qt::Key_G, "MulInp"},  {Qt::Key_F, "FsInp"},
      {Qt::Key_D, "DecInp"}, {Qt::Key_S, "InvAInp"}, {Qt::Key_U, "InvPInp"}, {Qt::Key_C, "CoefInp"},
  };
  for (const Row& row : rows) {
    // The key enters at the window handle rather than at a widget, and the focus may follow a
    // little later, hence the wait.
    QTest::keyClick(window_->windowHandle(), row.letter, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Control(row.box)->hasFocus(); }, 2000)) << row.box;
  }
}

}  // namespace
}  // namespace ventaric
