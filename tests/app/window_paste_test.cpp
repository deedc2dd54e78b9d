/*
 * Puts texts on the clipboard, sends the paste key to a box and checks what the box then holds.
 * Whole numbers in several notations are rewritten to the comma syntax at once, whereas reals
 * first open a modal dialog that asks for a word length. That dialog blocks the paste, so its
 * answer has to be queued before Paste() is called. Unreadable text leads to a message box, a red
 * box and a tool tip with the reason.
 */
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/response_view.h"
#include "window_fixture.h"

namespace ventaric {
namespace {

using WindowPasteTest = WindowTest;

/// The results of -42,127,21* (the default boxes otherwise).
const QStringList kMirroredResults = {"10", "8", "8", "6", "0.00189", "19"};

// Pastes at the cursor or over the selection, as a user would; callers that want to replace the
// whole text select it first.
void Paste(QLineEdit* box, const QString& clipboard) {
  QApplication::clipboard()->setText(clipboard);
  QTest::keySequence(box, QKeySequence::Paste);
}

TEST_F(WindowPasteTest, APastedColumnOrBracketedListBecomesTheListSyntax) {
  Open();
  struct Row {
    QString clipboard;
    QString text;
  };
  // No dialog answer is queued, so these rows must pass without one. That includes "1." and "2.",
  // which count as whole numbers despite the point.
  const Row rows[] = {
      {"3\n0\n-25\n0\n150\n256*\n", "3,0,-25,0,150,256*"},
      {"[1, -2, 3]", "1,-2,3"},
      {"array([ 1., 2.])", "1,2"},
      {"4 5\t6", "4,5,6"},
      {"7,8", "7,8"},
  };
  for (const Row& row : rows) {
    Focus("CoefInp");
    Box("CoefInp")->selectAll();
    Paste(Box("CoefInp"), row.clipboard);
    EXPECT_EQ(Box("CoefInp")->text(), row.text) << row.clipboard.toStdString();
  }
}

TEST_F(WindowPasteTest, PastesAtTheCursorAndEstimatesWhenTheFocusLeaves) {
  Open();
  Focus("CoefInp");
  QLineEdit* box = Box("CoefInp");
  box->setText("3,0,-25,");
  // Moves the cursor behind the last comma without selecting, so that the paste completes the list
  // instead of replacing it.
  box->end(false);
  Paste(box, "0\n150\n256*");
  EXPECT_EQ(box->text(), "3,0,-25,0,150,256*");
  // Focusing another box makes the window estimate the pasted list, here with a decimation of 1.
  TypeAndLeave("DecInp", "1");
  EXPECT_EQ(Results(), (QStringList{"11", "11", "13", "10", "0.002964", "54"}));
}

/// Runs `answer` on the quantize dialog once the paste opens it.
void AnswerQuantizeDialog(const std::function<void(QDialog*)>& answer) {
  // The timer fires once an event loop runs, which includes the loop of the modal dialog inside
  // the paste. The lambda holds its own copy of the answer because this function has returned by
  // then.
  QTimer::singleShot(0, [answer] {
    QDialog* dialog = nullptr;
    // Polls because the timer may fire before the dialog is up.
    EXPECT_TRUE(QTest::qWaitFor([&dialog] {
      dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      return dialog != nullptr;
    }));
    if (dialog != nullptr) answer(dialog);
  });
}

TEST_F(WindowPasteTest, PastedRealsAreQuantizedAtTheChosenWordLength) {
  Open();
  struct Row {
    QString clipboard;
    int bits;  ///< 0: the default, 16
    QString scale;
    QString text;
  };
  // The scale is (2^(bits-1) - 1) divided by the largest magnitude. For 16 bits and 0.5 that is
  // 32767 / 0.5 = 65534, so 0.1 gives 6553.4 and becomes 6553, while 0.25 gives 16383.5 and
  // becomes 16384. For 4 bits and 2 it is 7 / 2 = 3.5; -1e-3 then rounds to 0, written without a
  // sign.
  const Row rows[] = {
      {"0.1\n0.25\n0.5\n0.25\n0.1\n", 0, "Scale 65534: the largest magnitude becomes 32767",
       "6553,16384,32767,16384,6553"},
      {"[-0.5, 1.5, 0.25*]", 8, "Scale 84.66666667: the largest magnitude becomes 127",
       "-42,127,21*"},
      {"0.5,2,-1e-3", 4, "Scale 3.5: the largest magnitude becomes 7", "2,7,0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.clipboard.toStdString());
    Focus("CoefInp");
    Box("CoefInp")->selectAll();
    QString shown;
    AnswerQuantizeDialog([&](QDialog* dialog) {
      auto* bits = dialog->findChild<QSpinBox*>("QuantizeBits");
      // Holds for each row, so the 8 chosen in the second one must not carry over to the third.
      EXPECT_EQ(bits->value(), 16);
      if (row.bits != 0) bits->setValue(row.bits);
      // Read after the word length is set, which shows that the label follows the spin box.
      shown = dialog->findChild<QLabel*>("QuantizeScale")->text();
      dialog->accept();
    });
    Paste(Box("CoefInp"), row.clipboard);
    EXPECT_EQ(shown, row.scale);
    EXPECT_EQ(Box("CoefInp")->text(), row.text);
    window_->activateWindow();  // the offscreen platform leaves the closed dialog active
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }
}

// The counts, the score and the response view follow a paste while the focus stays in the box.
TEST_F(WindowPasteTest, APasteThatChangesTheListEstimatesAtOnce) {
  Open();
  // Kept for two uses: the pasted list must give other results, and pasting the default list again
  // must bring these back.
  const QStringList first = Results();
  QTest::keyClick(Box("CoefInp"), Qt::Key_F3);
  auto* view = window_->findChild<ResponseView*>(QStringLiteral("ResponseView"));
  ASSERT_NE(view, nullptr);
  Focus("CoefInp");
  Box("CoefInp")->selectAll();
  AnswerQuantizeDialog([](QDialog* dialog) {
    dialog->findChild<QSpinBox*>("QuantizeBits")->setValue(8);
    dialog->accept();
  });
  Paste(Box("CoefInp"), "[-0.5, 1.5, 0.25*]");
  EXPECT_EQ(Box("CoefInp")->text(), "-42,127,21*");
  EXPECT_TRUE(QTest::qWaitFor([this] { return Results() == kMirroredResults; }, 2000))
      << Results().join(' ').toStdString();
  EXPECT_NE(Results().join(' ').toStdString(), first.join(' ').toStdString());
  // The star mirrors the list around its last entry, so n entries make 2n - 1 taps: 3 give 5 here,
  // and the default 6 give 11 below.
  EXPECT_EQ(view->caption(), QStringLiteral("5 taps, 0 dB at the largest gain; Fs 10 MHz"));
  window_->activateWindow();  // the offscreen platform leaves the closed dialog active
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  Focus("CoefInp");
  Box("CoefInp")->selectAll();
  Paste(Box("CoefInp"), "3\n0\n-25\n0\n150\n256*\n");
  // The focus has not left the box, so the new results cannot come from the estimate made on
  // leaving.
  EXPECT_TRUE(Box("CoefInp")->hasFocus());
  EXPECT_TRUE(QTest::qWaitFor([&] { return Results() == first; }, 2000))
      << Results().join(' ').toStdString();
  EXPECT_EQ(view->caption(), QStringLiteral("11 taps, 0 dB at the largest gain; Fs 10 MHz"));
}

// The reason is the command line's: the file reader's for a printed list, the list's own for
// a fragment; it stays on the box as its tool tip until the box is edited.
TEST_F(WindowPasteTest, APasteTheBoxCannotReadSaysWhy) {
  Open();
  struct Row {
    QString before;
    QString clipboard;
    QString reason;
  };
  const QString matlab = QStringLiteral(
      "h =\n\n  Columns 1 through 4\n\n    0.0100    0.2000    0.5000    0.2000\n\n"
      "  Column 5\n\n    0.0100\n");
  // With an empty box the clipboard is the whole list and the reason names a line. In the last row
  // it continues "1,2,", so the reason has no line, and its item number counts the two entries
  // already there.
  const Row rows[] = {
      {"", matlab,
       "line 1: \"h =\" looks like MATLAB's display of a variable, which rounds its values: "
       "print the list with mat2str(h) or fprintf('%.17g\\n', h)"},
      {"", "[1, ..., 3]", "line 1: \"...\" inside the list: it was printed shortened"},
      {"", "1\n2\nx\n", "line 3: item 3, \"x\", is not a number"},
      {"1,2,", "x", "item 3, \"x\", is not a number"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.clipboard.toStdString());
    // Starts each row from a readable list, so the red colour and the tool tip checked below
    // belong to this paste.
    Type("CoefInp", "3,0,-25,0,150,256*");
    Box("CoefInp")->setText(row.before);
    Box("CoefInp")->end(false);
    if (row.before.isEmpty()) Box("CoefInp")->selectAll();
    Paste(Box("CoefInp"), row.clipboard);
    ASSERT_TRUE(WaitForDialog());
    const std::vector<SeenDialog> dialogs = TakeDialogs();
    ASSERT_EQ(dialogs.size(), 1U);
    EXPECT_EQ(dialogs[0].text, "The pasted coefficients cannot be read: " + row.reason);
    EXPECT_EQ(Box("CoefInp")->toolTip(), row.reason);
    EXPECT_TRUE(IsRed("CoefInp"));
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }
  Type("CoefInp", "1,2");
  EXPECT_TRUE(Box("CoefInp")->toolTip().isEmpty());
}

TEST_F(WindowPasteTest, CancellingTheWordLengthPastesNothing) {
  Open();
  Type("CoefInp", "1,2");
  AnswerQuantizeDialog([](QDialog* dialog) { dialog->reject(); });
  Paste(Box("CoefInp"), "0.5 0.25");
  EXPECT_EQ(Box("CoefInp")->text(), "1,2");
}

TEST_F(WindowPasteTest, AListOfZerosCannotBeQuantized) {
  Open();
  Type("CoefInp", "1,2");
  // No scale exists because the largest magnitude, the divisor, is 0. OK is disabled, so the
  // dialog is left by rejecting it.
  AnswerQuantizeDialog([](QDialog* dialog) {
    EXPECT_EQ(dialog->findChild<QLabel*>("QuantizeScale")->text(),
              "every coefficient is 0, so none can be scaled");
    EXPECT_FALSE(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
    dialog->reject();
  });
  Paste(Box("CoefInp"), "0.0,-0.0");
  EXPECT_EQ(Box("CoefInp")->text(), "1,2");
}

// The rewriting belongs to pastes into CoefInp: a blank typed there stays, and so does one pasted
// into MinInp.
TEST_F(WindowPasteTest, TypedTextAndOtherBoxesAreLeftAsTheyAre) {
  Open();
  Type("CoefInp", "1 2");
  EXPECT_EQ(Box("CoefInp")->text(), "1 2");
  Focus("MinInp");
  Box("MinInp")->selectAll();
  Paste(Box("MinInp"), "1 2");
  EXPECT_EQ(Box("MinInp")->text(), "1 2");
}

}  // namespace
}  // namespace ventaric
