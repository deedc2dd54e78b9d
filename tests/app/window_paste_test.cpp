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

#include "window_fixture.h"

namespace ventaric {
namespace {

using WindowPasteTest = WindowTest;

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
  box->end(false);
  Paste(box, "0\n150\n256*");
  EXPECT_EQ(box->text(), "3,0,-25,0,150,256*");
  TypeAndLeave("DecInp", "1");
  EXPECT_EQ(Results(), (QStringList{"11", "11", "13", "10", "0.002964", "54"}));
}

/// Runs `answer` on the quantize dialog once the paste opens it.
void AnswerQuantizeDialog(const std::function<void(QDialog*)>& answer) {
  QTimer::singleShot(0, [answer] {
    QDialog* dialog = nullptr;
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
      EXPECT_EQ(bits->value(), 16);
      if (row.bits != 0) bits->setValue(row.bits);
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
  AnswerQuantizeDialog([](QDialog* dialog) {
    EXPECT_EQ(dialog->findChild<QLabel*>("QuantizeScale")->text(),
              "every coefficient is 0, so none can be scaled");
    EXPECT_FALSE(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
    dialog->reject();
  });
  Paste(Box("CoefInp"), "0.0,-0.0");
  EXPECT_EQ(Box("CoefInp")->text(), "1,2");
}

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
