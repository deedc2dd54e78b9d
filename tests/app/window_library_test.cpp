#include <QAction>
#include <QFile>
#include <QFileDialog>

#include "tests/liberty/mini_library.h"
#include "window_fixture.h"

namespace ventaric {
namespace {

class WindowLibraryTest : public WindowTest {
 protected:
  /// Writes `text` into a file of the test's folder and chooses it in the library dialog.
  void ChooseLibrary(const std::string& text) {
    const QString path = dir_.filePath(QStringLiteral("cells.lib"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
    file.close();
    ChoosePath(path);
  }

  /// Chooses the file at `path` in the library dialog.
  void ChoosePath(const QString& path) {
    auto* action = window_->findChild<QAction*>(QStringLiteral("LibraryAction"));
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(window_->actions().contains(action));
    action->trigger();
    auto* dialog = window_->findChild<QFileDialog*>(QStringLiteral("LibraryDialog"));
    ASSERT_NE(dialog, nullptr);
    dialog->selectFile(path);
    ASSERT_TRUE(QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection));
  }

  QStringList CellBoxes() const {
    QStringList texts;
    for (const char* name :
         {"InvAInp", "HaAInp", "FaAInp", "FfAInp", "InvPInp", "HaPInp", "FaPInp", "FfPInp"}) {
      texts << Box(name)->text();
    }
    return texts;
  }
};

// The default filter: INV 11, HA 11, FA 13, FF 12 cells; (11*2 + 11*10 + 13*20 + 12*40) * 1.5
// = 1308 squm.
TEST_F(WindowLibraryTest, FillsTheCellBoxesFromALibraryAndRecomputesTheScore) {
  Open();
  ChooseLibrary(testing::MiniLibrary());
  EXPECT_EQ(CellBoxes(),
            (QStringList{"2", "10", "20", "40", "0.00325", "0.0085", "0.018", "0.01775"}));
  EXPECT_TRUE(ResultsShown());
  EXPECT_EQ(Results().at(4), QStringLiteral("0.001308"));
  EXPECT_FALSE(Box("FaAInp")->isReadOnly());
  TypeAndLeave("FaAInp", "60");
  EXPECT_EQ(Results().at(4), QStringLiteral("0.002088"));
}

TEST_F(WindowLibraryTest, SaysWhyALibraryGivesNoFiguresAndKeepsTheBoxes) {
  Open();
  const QStringList before = CellBoxes();
  std::string text = testing::MiniLibrary();
  text.replace(text.find("(1,ff)"), 6, "(1,uf)");
  ChooseLibrary(text);
  ASSERT_TRUE(WaitForDialog());
  const std::vector<SeenDialog> dialogs = TakeDialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_TRUE(dialogs.front().text.endsWith(
      "cells.lib:3: expected capacitive_load_unit (number, ff or pf)"));
  EXPECT_EQ(CellBoxes(), before);
}

// A file that fails while it is read (the process's own memory, where offset 0 is unmapped)
// gives one line in a message box; the window stays up with its boxes as they were.
TEST_F(WindowLibraryTest, SaysWhyALibraryCannotBeReadAndKeepsTheBoxes) {
  Open();
  const QStringList before = CellBoxes();
  ChoosePath(QStringLiteral("/proc/self/mem"));
  ASSERT_TRUE(WaitForDialog());
  const std::vector<SeenDialog> dialogs = TakeDialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs.front().text, QStringLiteral("/proc/self/mem: cannot be read"));
  EXPECT_EQ(CellBoxes(), before);
}

}  // namespace
}  // namespace ventaric
