/*
 * Compares the built window with tables of expected positions, texts and label buddies, then
 * checks how it reacts to resizing and to its caption timer. The tables are checked before Open(),
 * so they describe the window as constructed, still without a title and without an activation.
 * Names tie everything together: a control is looked up by its object name, and a label's buddy is
 * compared with the control that its row names.
 */
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "window_fixture.h"

namespace ventaric {
namespace {

using WindowLayoutTest = WindowTest;

// One line edit as the window creates it; the geometry is x, y, width and height in window
// coordinates.
struct BoxRow {
  const char* name;
  QRect geometry;
  const char* text;
  bool read_only;
};

const BoxRow kBoxes[] = {
    {"CoefInp", {80, 8, 150, 21}, "3,0,-25,0,150,256*", false},
    {"MinInp", {80, 32, 65, 21}, "0", false},
    {"MaxInp", {165, 32, 65, 21}, "1", false},
    {"AddInp", {80, 56, 50, 21}, "0", false},
    {"MulInp", {180, 56, 50, 21}, "-0.5", false},
    {"FsInp", {80, 80, 50, 21}, "10", false},
    {"DecInp", {195, 80, 35, 21}, "2", false},
    {"InvAInp", {80, 120, 45, 21}, "6", false},
    {"InvPInp", {80, 144, 45, 21}, "0.03", false},
    {"HaAInp", {125, 120, 45, 21}, "30", false},
    {"HaPInp", {125, 144, 45, 21}, "0.06", false},
    {"FaAInp", {170, 120, 45, 21}, "60", false},
    {"FaPInp", {170, 144, 45, 21}, "0.07", false},
    {"FfAInp", {215, 120, 45, 21}, "80", false},
    {"FfPInp", {215, 144, 45, 21}, "0.08", false},
    {"ARInp", {260, 120, 45, 21}, "1.5", false},
    {"PRInp", {260, 144, 45, 21}, "2", false},
    {"ARes", {305, 120, 50, 21}, "", true},
    {"PRes", {305, 144, 50, 21}, "", true},
    {"InvCnt", {80, 166, 45, 21}, "", true},
    {"HaCnt", {125, 166, 45, 21}, "", true},
    {"FaCnt", {170, 166, 45, 21}, "", true},
    {"FfCnt", {215, 166, 45, 21}, "", true},
};

// Carries a position but no size, since the width a caption needs depends on the font. A null
// buddy means that the label must lead to no control.
struct LabelRow {
  const char* name;
  QPoint position;
  const char* caption;
  const char* buddy;
};

// An ampersand marks the letter that works with Alt, as in "+DC&gain*", where Alt+G leads to
// MulInp. Label15 and Label16 have a buddy but no such letter, while CntTxt stands alone.
const LabelRow kLabels[] = {
    {"Label1", {8, 11}, "&Coefficients", "CoefInp"},
    {"Label3", {8, 35}, "&Input range", "MinInp"},
    {"Label4", {150, 35}, "to", nullptr},
    {"Label5", {234, 35}, "$ or 0x for hexadecimal", nullptr},
    {"Label2", {8, 59}, "&Additive term", "AddInp"},
    {"Label6", {130, 59}, "+DC&gain*", "MulInp"},
    {"Label19", {8, 83}, "&Fs (MHz) input", "FsInp"},
    {"Label20", {135, 83}, "&Decimate 1:", "DecInp"},
    {"Label17", {260, 95}, "overhead", nullptr},
    {"Label11", {95, 104}, "INV", nullptr},
    {"Label12", {140, 104}, "HA", nullptr},
    {"Label13", {185, 104}, "FA", nullptr},
    {"Label14", {231, 104}, "FF", nullptr},
    {"Label18", {271, 106}, "ratio", nullptr},
    {"ScorTxt", {313, 104}, "Score", nullptr},
    {"Label9", {8, 123}, "&squm/cell", "InvAInp"},
    {"Label15", {357, 123}, "sqmm", "InvAInp"},
    {"Label10", {8, 147}, "&uW/MHz/cell", "InvPInp"},
    {"Label16", {357, 147}, "uW", "InvPInp"},
    {"CntTxt", {8, 169}, "#cells", nullptr},
};

TEST_F(WindowLayoutTest, PlacesEveryBoxWithItsDefaultText) {
  EXPECT_EQ(window_->size(), QSize(392, 192));
  EXPECT_EQ(window_->pos(), QPoint(0, 0));
  EXPECT_TRUE(window_->windowTitle().isEmpty());
  for (const BoxRow& row : kBoxes) {
    QLineEdit* box = Box(row.name);
    EXPECT_EQ(box->geometry(), row.geometry) << row.name;
    EXPECT_EQ(box->text(), row.text) << row.name;
    EXPECT_EQ(box->isReadOnly(), row.read_only) << row.name;
    // The two overhead boxes are the exceptions in this table: they must have a tool tip and the
    // other rows must have none.
    const bool has_tip = QByteArray(row.name) == "ARInp" || QByteArray(row.name) == "PRInp";
    EXPECT_EQ(box->toolTip().isEmpty(), !has_tip) << row.name;
  }
  EXPECT_EQ(Box("ARInp")->toolTip(), "Overhead for place and route (e.g. routing channel)");
  EXPECT_EQ(Box("PRInp")->toolTip(), "Overhead for capacitive load of nets, clock tree etc.");
}

TEST_F(WindowLayoutTest, LabelsFitTheirCaptionsAndLeadToTheirBoxes) {
  for (const LabelRow& row : kLabels) {
    auto* label = window_->findChild<QLabel*>(QString::fromLatin1(row.name));
    EXPECT_NE(label, nullptr) << row.name;
    // A missing label fails its own row and the loop goes on, so one run reports the remaining
    // rows too.
    if (label == nullptr) continue;
    EXPECT_EQ(label->pos(), row.position) << row.name;
    EXPECT_EQ(label->text(), row.caption) << row.name;
    EXPECT_GE(label->width(), label->sizeHint().width()) << row.name;
    EXPECT_EQ(label->buddy(), row.buddy ? Control(row.buddy) : nullptr) << row.name;
  }
  EXPECT_TRUE(window_->findChild<QLabel*>("ScorTxt")->font().bold());
  EXPECT_TRUE(window_->findChild<QLabel*>("CntTxt")->font().bold());
  EXPECT_FALSE(window_->findChild<QLabel*>("Label1")->font().bold());
  EXPECT_EQ(window_->font().pixelSize(), 11);
}

TEST_F(WindowLayoutTest, TheListOffersBothStructures) {
  auto* list = window_->findChild<QComboBox*>("StylCombo");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->geometry(), QRect(231, 56, 153, 21));
  EXPECT_TRUE(list->isEnabled());
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->itemText(0), "Direct form");
  EXPECT_EQ(list->itemText(1), "Transpose form");
  // Item 0 is the direct form; the settings file stores this index, so the order of the items
  // matters to saved files.
  EXPECT_EQ(list->currentIndex(), 0);
}

TEST_F(WindowLayoutTest, OnlyTheWidthCanChange) {
  EXPECT_EQ(window_->minimumWidth(), 392);
  EXPECT_EQ(window_->minimumHeight(), 192);
  EXPECT_EQ(window_->maximumHeight(), 192);
  Open();
  // The hints' places are taken after Open() and serve as the reference for both resizes below.
  const QRect hint7 = Control("Label7")->geometry();
  const QRect hint8 = Control("Label8")->geometry();
  window_->resize(500, 300);
  ASSERT_TRUE(QTest::qWaitFor([this] { return window_->width() == 500; }));
  EXPECT_EQ(window_->height(), 192);
  // The extra width goes to the coefficient box: 500 - 392 = 108, and 150 + 108 = 258. The hints
  // move right by the same 108, while the other controls checked here stay put.
  EXPECT_EQ(Box("CoefInp")->geometry(), QRect(80, 8, 258, 21));
  EXPECT_EQ(Control("Label7")->geometry(), hint7.translated(108, 0));
  EXPECT_EQ(Control("Label8")->geometry(), hint8.translated(108, 0));
  EXPECT_EQ(Box("MaxInp")->geometry(), QRect(165, 32, 65, 21));
  EXPECT_EQ(Control("StylCombo")->geometry(), QRect(231, 56, 153, 21));
  // A width below the minimum is raised to 392, which must bring back the starting layout exactly.
  window_->resize(300, 192);
  ASSERT_TRUE(QTest::qWaitFor([this] { return window_->width() == 392; }));
  EXPECT_EQ(Box("CoefInp")->geometry(), QRect(80, 8, 150, 21));
  EXPECT_EQ(Control("Label8")->geometry(), hint8);
}

TEST_F(WindowLayoutTest, TheHintsKeepTheirDistanceToTheRightEdge) {
  // QRect::right() is left + width - 1, hence the extra 1. The gaps come to 392 - 371 = 21 and 392
  // - 388 = 4. Just the right edge is compared, so a hint may be wider or narrower as long as it
  // ends there.
  EXPECT_EQ(392 - Control("Label7")->geometry().right() - 1, 392 - (234 + 137));
  EXPECT_EQ(392 - Control("Label8")->geometry().right() - 1, 392 - (234 + 154));
}

TEST_F(WindowLayoutTest, TheCaptionRotatesFromTheFirstActivationOn) {
  auto* timer = window_->findChild<QTimer*>("Timer1");
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->interval(), 2500);
  EXPECT_TRUE(timer->isActive());
  Open();
  EXPECT_EQ(window_->windowTitle(), "Ventaric");
  QStringList seen;
  // Slots run in the order of their connection, so this one comes after the handlers connected
  // earlier and records the title that each tick leaves behind.
  QObject::connect(timer, &QTimer::timeout, [&] { seen << window_->windowTitle(); });
  // At 2500 ms, eight ticks would take 20 s, far beyond the 5 s allowed below.
  timer->setInterval(1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() >= 8; }, 5000));
  // The first tick still leaves the title set by the activation. Some titles last two ticks, and
  // the last two entries start the sequence again.
  const QStringList expected = {"Ventaric",
                                "by Drennick, Zorvath",
                                "Freelance ASIC design and consultancy",
                                "Check out www.ventaric.example",
                                "Check out www.ventaric.example",
                                "Ventaric",
                                "Ventaric",
                                "by Drennick, Zorvath"};
  // More than eight ticks may have come in by the time the wait ends, so the surplus is cut off.
  EXPECT_EQ(seen.mid(0, 8), expected);
}

}  // namespace
}  // namespace ventaric
