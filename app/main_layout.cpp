/*
 * Builds the main window's controls from one constant table and hands them out by role.
 * BuildMainControls makes a widget per table entry and names it, and the later passes find the
 * widgets again by that name to set buddies, label widths, tab order and default texts. The names
 * in the table therefore tie all the other tables and passes together. PlaceAnchored runs later,
 * with the collected pointers, whenever the window's width changes. The form owns the widgets;
 * MainControls only points to them.
 */
#include "app/main_layout.h"

#include <QFont>
#include <algorithm>
#include <limits>
#include <string_view>

namespace ventaric {
namespace {

// The kind picks the widget class in MakeControl. kResult is a line edit like kEdit, but read-only
// and with tighter margins, and kBoldLabel differs from kLabel in its font alone.
enum class Kind { kLabel, kBoldLabel, kEdit, kResult, kList };

// The name becomes the widget's object name and is the key for every later lookup, so it must be
// unique in the table. An ampersand in a label's text marks its Alt shortcut, which moves the
// focus to the buddy. A null buddy or tooltip means none.
struct ControlLayout {
  Kind kind;
  const char* name;
  int left, top, width, height;
  const char* text;
  const char* buddy;  ///< the focus control of a label
  const char* tooltip;
};

// Every control in creation order, placed in client pixels at 96 dpi. The input boxes take
// their default texts from the field table.
constexpr ControlLayout kControls[] = {
    {Kind::kLabel, "Label1", 8, 11, 57, 13, "&Coefficients", "CoefInp", nullptr},
    {Kind::kEdit, "CoefInp", 80, 8, 150, 21, "", nullptr, nullptr},
    {Kind::kLabel, "Label2", 8, 59, 64, 13, "&Additive term", "AddInp", nullptr},
    {Kind::kEdit, "AddInp", 80, 56, 50, 21, "", nullptr, nullptr},
    {Kind::kLabel, "Label3", 8, 35, 57, 13, "&Input range", "MinInp", nullptr},
    {Kind::kEdit, "MinInp", 80, 32, 65, 21, "", nullptr, nullptr},
    {Kind::kEdit, "MaxInp", 165, 32, 65, 21, "", nullptr, nullptr},
    {Kind::kLabel, "Label4", 150, 35, 10, 13, "to", nullptr, nullptr},
    {Kind::kLabel, "Label5", 234, 35, 113, 13, "$ or 0x for hexadecimal", nullptr, nullptr},
    {Kind::kLabel, "Label7", 234, 4, 137, 13, "a,b,c* or *c,b,a = a,b,c,b,a", nullptr, nullptr},
    {Kind::kLabel, "Label8", 234, 17, 154, 13, "a,b,c,* or *,c,b,a = a,b,c,c,b,a", nullptr,
     nullptr},
    {Kind::kLabel, "Label9", 8, 123, 44, 13, "&squm/cell", "InvAInp", nullptr},
    {Kind::kLabel, "Label10", 8, 147, 59, 13, "&uW/MHz/cell", "InvPInp", nullptr},
    {Kind::kLabel, "Label11", 95, 104, 17, 13, "INV", nullptr, nullptr},
    {Kind::kLabel, "Label12", 140, 104, 14, 13, "HA", nullptr, nullptr},
    {Kind::kLabel, "Label13", 185, 104, 13, 13, "FA", nullptr, nullptr},
    {Kind::kLabel, "Label14", 231, 104, 12, 13, "FF", nullptr, nullptr},
    {Kind::kEdit, "InvAInp", 80, 120, 45, 21, "", nullptr, nullptr},
    {Kind::kEdit, "InvPInp", 80, 144, 45, 21, "", nullptr, nullptr},
    {Kind::kEdit, "HaAInp", 125, 120, 45, 21, "", nullptr, nullptr},
    {Kind::kEdit, "HaPInp", 125, 144, 45, 21, "", nullptr, nullptr},
    {Kind::kEdit, "FaAInp", 170, 120, 45, 21, "", nullptr, nullptr},
    {Kind::kEdit, "FaPInp", 170, 144, 45, 21, "", nullptr, nullptr},
    {Kind::kEdit, "FfAInp", 215, 120, 45, 21, "", nullptr, nullptr},
    {Kind::kEdit, "FfPInp", 215, 144, 45, 21, "", nullptr, nullptr},
    {Kind::kResult, "ARes", 305, 120, 50, 21, "", nullptr, nullptr},
    {Kind::kResult, "PRes", 305, 144, 50, 21, "", nullptr, nullptr},
    {Kind::kResult, "InvCnt", 80, 166, 45, 21, "", nullptr, nullptr},
    {Kind::kResult, "HaCnt", 125, 166, 45, 21, "", nullptr, nullptr},
    {Kind::kResult, "FaCnt", 170, 166, 45, 21, "", nullptr, nullptr},
    {Kind::kResult, "FfCnt", 215, 166, 45, 21, "", nullptr, nullptr},
    {Kind::kBoldLabel, "ScorTxt", 313, 104, 32, 13, "Score", nullptr, nullptr},
    {Kind::kBoldLabel, "CntTxt", 8, 169, 34, 13, "#cells", nullptr, nullptr},
    {Kind::kLabel, "Label6", 130, 59, 48, 13, "+DC&gain*", "MulInp", nullptr},
    {Kind::kEdit, "MulInp", 180, 56, 50, 21, "", nullptr, nullptr},
    {Kind::kLabel, "Label15", 357, 123, 27, 13, "sqmm", "InvAInp", nullptr},
    {Kind::kLabel, "Label16", 357, 147, 16, 13, "uW", "InvPInp", nullptr},
    {Kind::kEdit, "ARInp", 260, 120, 45, 21, "", nullptr,
     "Overhead for place and route (e.g. routing channel)"},
    {Kind::kEdit, "PRInp", 260, 144, 45, 21, "", nullptr,
     "Overhead for capacitive load of nets, clock tree etc."},
    {Kind::kLabel, "Label17", 260, 95, 46, 13, "overhead", nullptr, nullptr},
    {Kind::kLabel, "Label18", 271, 106, 22, 13, "ratio", nullptr, nullptr},
    {Kind::kLabel, "Label19", 8, 83, 69, 13, "&Fs (MHz) input", "FsInp", nullptr},
    {Kind::kEdit, "FsInp", 80, 80, 50, 21, "", nullptr, nullptr},
    {Kind::kLabel, "Label20", 135, 83, 57, 13, "&Decimate 1:", "DecInp", nullptr},
    {Kind::kEdit, "DecInp", 195, 80, 35, 21, "", nullptr, nullptr},
    {Kind::kList, "StylCombo", 231, 56, 153, 21, "", nullptr, nullptr},
};

// The focus order of the boxes and the list.
constexpr const char* kTabOrder[] = {
    "CoefInp", "MinInp",  "MaxInp", "AddInp", "MulInp", "StylCombo", "FsInp",  "DecInp",
    "InvAInp", "InvPInp", "HaAInp", "HaPInp", "FaAInp", "FaPInp",    "FfAInp", "FfPInp",
    "ARInp",   "PRInp",   "ARes",   "PRes",   "InvCnt", "HaCnt",     "FaCnt",  "FfCnt",
};

// The input boxes in check order (the order of Field).
constexpr const char* kInputs[kBoxCount] = {
    "CoefInp", "MinInp", "MaxInp",  "AddInp", "MulInp", "FsInp",  "DecInp", "InvAInp", "HaAInp",
    "FaAInp",  "FfAInp", "InvPInp", "HaPInp", "FaPInp", "FfPInp", "ARInp",  "PRInp",
};

// Right-edge distances of the two notation hints in the narrowest window.
constexpr int kLabel7RightGap = kClientWidth - (234 + 137);
// The gaps come to 392 - 371 = 21 and 392 - 388 = 4 pixels. The literals repeat the left and width
// of the Label7 and Label8 entries, so they have to change together with the table.
constexpr int kLabel8RightGap = kClientWidth - (234 + 154);

QLabel* MakeLabel(const ControlLayout& control, QWidget* form) {
  auto* label = new QLabel(QString::fromLatin1(control.text), form);
  if (control.kind == Kind::kBoldLabel) {
    // Starting from the label's current font keeps the family and size given to the form.
    // FitLabels later measures the caption in this bold font.
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
  }
  label->setGeometry(control.left, control.top, control.width, control.height);
  return label;
}

QLineEdit* MakeEdit(const ControlLayout& control, QWidget* form) {
  auto* edit = new QLineEdit(QString::fromLatin1(control.text), form);
  edit->setReadOnly(control.kind == Kind::kResult);
  // Results such as "0.003204" fill their narrow boxes; the frame's inner margin is given to
  // the text so that they show whole.
  if (control.kind == Kind::kResult) edit->setTextMargins(-2, 0, -2, 0);
  if (control.tooltip != nullptr) edit->setToolTip(QString::fromLatin1(control.tooltip));
  edit->setGeometry(control.left, control.top, control.width, control.height);
  return edit;
}

QComboBox* MakeList(const ControlLayout& control, QWidget* form) {
  auto* list = new QComboBox(form);
  // The item order carries meaning: the window passes the index to the estimate cycle and stores
  // it in the settings, so reordering the items would change what a stored index selects.
  list->addItems({QStringLiteral("Direct form"), QStringLiteral("Transpose form")});
  list->setCurrentIndex(0);
  list->setGeometry(control.left, control.top, control.width, control.height);
  return list;
}

QWidget* MakeControl(const ControlLayout& control, QWidget* form) {
  switch (control.kind) {
    case Kind::kLabel:
    case Kind::kBoldLabel:
      return MakeLabel(control, form);
    case Kind::kEdit:
    case Kind::kResult:
      return MakeEdit(control, form);
    case Kind::kList:
      return MakeList(control, form);
  }
  // Each Kind returns above. BuildMainControls uses the result unchecked, so a new Kind needs its
  // own case.
  return nullptr;
}

// Finds a direct child of the form by exact name and by type; a wrong name or an unsuitable T
// gives null. The callers use the pointer at once, so each name they pass must stand in kControls
// with a matching kind. Widgets nested inside a control are not searched.
template <typename T>
T* Find(QWidget* form, const char* name) {
  return form->findChild<T*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

void ConnectBuddies(QWidget* form) {
  for (const ControlLayout& control : kControls) {
    // The buddy may come later in the table than its label, as CoefInp does after Label1, so this
    // pass needs all controls to exist already.
    if (control.buddy != nullptr)
      Find<QLabel>(form, control.name)->setBuddy(Find<QWidget>(form, control.buddy));
  }
}

// A label is as wide as its caption, at least as wide as laid out, so that a wider
// replacement font does not clip it.
void FitLabels(QWidget* form) {
  for (const ControlLayout& control : kControls) {
    if (control.kind != Kind::kLabel && control.kind != Kind::kBoldLabel) continue;
    QLabel* label = Find<QLabel>(form, control.name);
    // The hint depends on the font, and the width is set only once, so the form must have its font
    // before the controls are built. A 57-pixel label whose caption needs 63 becomes 63 wide; one
    // that needs 50 stays at 57.
    label->resize(std::max(control.width, label->sizeHint().width()), control.height);
  }
}

void SetTabOrder(QWidget* form) {
  // Each call puts the second widget right after the first, so the pairs must run from front to
  // back. The 24 names make 23 calls, which move StylCombo, created last, to sixth place.
  for (size_t i = 1; i < std::size(kTabOrder); ++i) {
    QWidget::setTabOrder(Find<QWidget>(form, kTabOrder[i - 1]), Find<QWidget>(form, kTabOrder[i]));
  }
}

// Each input box starts with its field's default text and holds a text of any length, so that
// nothing is ever cut; the recalculation refuses a text too long to be kept.
QLineEdit* MakeInput(QWidget* form, size_t field) {
  // The same index picks the name here and the default text below, so kInputs and kFields must
  // agree in order. The four area boxes (from index 7) and the four power boxes (from 11) must
  // also stay together, because the window finds a cell's box by adding its kind to the first
  // index of the group.
  QLineEdit* box = Find<QLineEdit>(form, kInputs[field]);
  // The limit is raised before the text is set, since QLineEdit cuts a text at its limit, 32767
  // characters by default.
  box->setMaxLength(std::numeric_limits<int>::max());
  box->setText(QString::fromLatin1(kFields[field].default_text));
  return box;
}

MainControls Collect(QWidget* form) {
  MainControls controls;
  for (size_t i = 0; i < kBoxCount; ++i) controls.inputs[i] = MakeInput(form, i);
  // The window fills these by index from the cycle's count texts, so the order must match theirs.
  controls.counts = {Find<QLineEdit>(form, "InvCnt"), Find<QLineEdit>(form, "HaCnt"),
                     Find<QLineEdit>(form, "FaCnt"), Find<QLineEdit>(form, "FfCnt")};
  controls.ARes = Find<QLineEdit>(form, "ARes");
  controls.PRes = Find<QLineEdit>(form, "PRes");
  // The window shows and hides these together and reads the first one's visibility as the state of
  // them all.
  controls.results = {controls.ARes,
                      controls.PRes,
                      controls.counts[0],
                      controls.counts[1],
                      controls.counts[2],
                      controls.counts[3],
                      Find<QLabel>(form, "ScorTxt"),
                      Find<QLabel>(form, "CntTxt")};
  controls.Label7 = Find<QLabel>(form, "Label7");
  controls.Label8 = Find<QLabel>(form, "Label8");
  controls.StylCombo = Find<QComboBox>(form, "StylCombo");
  return controls;
}

void KeepRightGap(QLabel* label, int right_gap, int client_width) {
  // The label's actual width is used, since FitLabels may have widened it. In a 392-pixel client
  // Label7 starts at 392 - 21 - 137 = 234; widened to 150 it starts at 221, and its right edge
  // stays at 371.
  label->move(client_width - right_gap - label->width(), label->y());
}

}  // namespace

MainControls BuildMainControls(QWidget* form) {
  // Creating and naming come first because every later step looks widgets up by name.
  for (const ControlLayout& control : kControls) {
    MakeControl(control, form)->setObjectName(QString::fromLatin1(control.name));
  }
  ConnectBuddies(form);
  FitLabels(form);
  SetTabOrder(form);
  return Collect(form);
}

void PlaceAnchored(const MainControls& controls, int client_width) {
  QLineEdit* coefs = controls.inputs[0];
  // The 150 is CoefInp's width in the table, and the box takes all the extra width: a 500-pixel
  // client gives 150 + 500 - 392 = 258. Working from the client width rather than the current size
  // keeps repeated calls from adding up.
  coefs->resize(150 + client_width - kClientWidth, coefs->height());
  KeepRightGap(controls.Label7, kLabel7RightGap, client_width);
  KeepRightGap(controls.Label8, kLabel8RightGap, client_width);
}

}  // namespace ventaric
