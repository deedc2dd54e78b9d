#include <QApplication>
#include <QClipboard>
#include <QTest>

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
