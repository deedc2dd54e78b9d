#include "app/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>
#include <array>
#include <utility>

#include "app/box_bytes.h"
#include "app/caption_rotation.h"
#include "app/coef_paste.h"
#include "app/monitor_fit.h"
#include "block/block_methods.h"
#include "liberty/liberty_file.h"
#include "model/coef_list_text.h"
#include "report/built_report.h"
#include "report/structure_bound.h"
#include "report/structure_report.h"
#include "report/structure_text.h"
#include "study/output_request.h"

namespace ventaric {
namespace {

constexpr int kTimerInterval = 2500;  // ms per caption step
const QColor kInvalidColour(255, 0, 0);

// The laid-out font; where it is missing a narrow sans takes its place.
QFont WindowFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed")});
  font.setPixelSize(11);
  return font;
}

QString FromAscii(std::string_view text) {
  return QLatin1String(text.data(), static_cast<qsizetype>(text.size()));
}

QList<QRect> MonitorBounds() {
  QList<QRect> bounds;
  for (const QScreen* screen : QGuiApplication::screens()) bounds.append(screen->geometry());
  return bounds;
}

// The client width for a stored outer width: at least the layout's, and no wider than all
// monitors together, so that no stored value makes a window of gigabytes.
int ClientWidthFor(int outer_width) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int64_t desktop = screen != nullptr ? screen->virtualGeometry().width() : kClientWidth;
  const int64_t client = std::min(int64_t{outer_width}, desktop) - kFrameWidth;
  return static_cast<int>(std::max<int64_t>(client, kClientWidth));
}

}  // namespace

TMain::TMain(QString ini_path, QWidget* parent) : QWidget(parent), IniPath(std::move(ini_path)) {
  setObjectName(QStringLiteral("Main"));
  setFont(WindowFont());
  controls_ = BuildMainControls(this);
  for (QLineEdit* box : controls_.inputs) box->installEventFilter(this);
  WatchCoefPaste();
  setMinimumWidth(kClientWidth);
  setFixedHeight(kClientHeight);
  resize(kClientWidth, kClientHeight);
  move(0, 0);
  controls_.inputs[0]->setFocus();
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(kTimerInterval);
  connect(Timer1, &QTimer::timeout, this, &TMain::DoTmr);
  connect(qApp, &QApplication::focusChanged, this, &TMain::FocusChanged);
  // Choosing a form estimates the filter in it at once.
  connect(controls_.StylCombo, &QComboBox::activated, this, [this] { RunCycle(true); });
  Timer1->start();
  AddStructureAction();
  AddResponseAction();
  AddLibraryAction();
  AddBlockMenu();
  DoCreat();
}

// The controls lose the focus while they are destroyed; no cycle may run then.
TMain::~TMain() { disconnect(qApp, &QApplication::focusChanged, this, &TMain::FocusChanged); }

bool TMain::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) DoAct();
  return QWidget::event(event);
}

void TMain::closeEvent(QCloseEvent* event) {
  DoClos();
  QWidget::closeEvent(event);
}

void TMain::resizeEvent(QResizeEvent* event) {
  PlaceAnchored(controls_, width());
  QWidget::resizeEvent(event);
}

bool TMain::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && DoKey(*static_cast<QKeyEvent*>(event))) return true;
  return QWidget::eventFilter(watched, event);
}

void TMain::DoCreat() { FirstAct = true; }

void TMain::DoAct() {
  if (!FirstAct) return;
  FirstAct = false;
  LoadSettings();
  DoEx(nullptr);
  TitleStep = 0;
  DoTmr();
}

void TMain::DoClos() {
  if (FirstAct) return;
  // A settings file that cannot be written keeps its old content; closing asks nothing more.
  WriteSettings(IniPath, CurrentState());
}

void TMain::DoTmr() {
  const CaptionStep step = TakeCaptionStep(TitleStep);
  TitleStep = step.title_step;
  if (step.caption) setWindowTitle(FromAscii(*step.caption));
}

// Enter (either key, with or without Shift) in an input box moves the focus on along the
// tab order instead of reaching the box.
bool TMain::DoKey(const QKeyEvent& key) {
  if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) return false;
  const Qt::KeyboardModifiers others = key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
  if (others != Qt::NoModifier) return false;
  focusNextPrevChild(true);
  return true;
}

void TMain::DoEx(QLineEdit* sender) { RunCycle(sender != nullptr); }

void TMain::RunCycle(bool has_sender) {
  const CycleOutcome outcome =
      cycle_.Run(BoxTexts8Bit(), controls_.StylCombo->currentIndex(), has_sender);
  ShowOutcome(outcome);
  UpdateStructureView(outcome.results_visible);
  UpdateResponseView(outcome.results_visible);
  if (outcome.message) ReportAfterCycle(*outcome.message);
}

// A paste that changes the coefficients is a finished entry: the cycle runs at once. A list the
// box cannot read keeps its reason as the box's tool tip until the box is edited, and the
// reason is reported.
void TMain::WatchCoefPaste() {
  QLineEdit* box = controls_.inputs[static_cast<size_t>(Field::kCoefs)];
  auto* paste = new CoefPaste(box);
  connect(paste, &CoefPaste::Pasted, this, [this, box](const QString& fault) {
    RunCycle(true);
    box->setToolTip(fault);
    if (!fault.isEmpty())
      Report(QStringLiteral("The pasted coefficients cannot be read: ") + fault);
  });
  connect(box, &QLineEdit::textEdited, box, [box] { box->setToolTip(QString()); });
}

// Only a focus move from an input box to another control of this window counts; switching
// to another window or application does not.
void TMain::FocusChanged(QWidget* old, QWidget* now) {
  if (old == nullptr || now == nullptr || now->window() != this) return;
  const auto box = std::find(controls_.inputs.begin(), controls_.inputs.end(), old);
  if (box != controls_.inputs.end()) DoEx(*box);
}

void TMain::LoadSettings() {
  const std::optional<StoredSettings> stored = ReadSettings(IniPath);
  if (stored) ApplySettings(*stored);
}

// The position is worked out in 64 bits and the window moved once, onto a monitor, so that no
// stored 32-bit value can overflow a coordinate.
void TMain::ApplySettings(const StoredSettings& stored) {
  if (stored.width) resize(ClientWidthFor(*stored.width), height());
  const QSize frame = frameGeometry().size();
  const WindowRect wanted{stored.left.value_or(x()), stored.top.value_or(y()), frame.width(),
                          frame.height()};
  if (stored.fit_to_monitor) move(FitOntoNearestMonitor(wanted, MonitorBounds()));
  for (size_t i = 0; i < kBoxCount; ++i) {
    if (!stored.texts[i]) continue;
    controls_.inputs[i]->setText(FromLocal8Bit(*stored.texts[i]));
    kept_texts_[i] = KeptText{*stored.texts[i], controls_.inputs[i]->text()};
  }
  if (stored.style_index) controls_.StylCombo->setCurrentIndex(*stored.style_index);
}

BoxTexts TMain::BoxTexts8Bit() const {
  BoxTexts texts;
  for (size_t i = 0; i < kBoxCount; ++i) {
    texts[i] = BoxBytes(controls_.inputs[i]->text(), kept_texts_[i]);
  }
  return texts;
}

WindowState TMain::CurrentState() const {
  WindowState state;
  state.left = x();
  state.top = y();
  state.width = width() + kFrameWidth;
  state.style_index = controls_.StylCombo->currentIndex();
  state.texts = BoxTexts8Bit();
  return state;
}

void TMain::ShowOutcome(const CycleOutcome& outcome) {
  const QColor valid_colour = style()->standardPalette().color(QPalette::Base);
  for (size_t i = 0; i < kBoxCount; ++i) {
    QLineEdit* box = controls_.inputs[i];
    const BoxOutcome& checked = outcome.boxes[i];
    const QString text = FromLocal8Bit(checked.text);
    if (checked.valid && box->text() != text) box->setText(text);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, checked.valid ? valid_colour : kInvalidColour);
    box->setPalette(palette);
  }
  for (QWidget* result : controls_.results) result->setVisible(outcome.results_visible);
  if (outcome.results) ShowResults(*outcome.results);
}

void TMain::ShowResults(const ResultTexts& results) {
  for (size_t k = 0; k < results.counts.size(); ++k) {
    controls_.counts[k]->setText(FromLocal8Bit(results.counts[k]));
  }
  controls_.ARes->setText(FromLocal8Bit(results.area));
  controls_.PRes->setText(FromLocal8Bit(results.power));
  // A result too long for its box shows its leading digits.
  for (QLineEdit* result : {controls_.ARes, controls_.PRes}) result->setCursorPosition(0);
}

// F2 and the window's context menu open the structure view; the fixed layout stays as it is.
void TMain::AddStructureAction() {
  auto* action = new QAction(QStringLiteral("Structure..."), this);
  action->setObjectName(QStringLiteral("StructureAction"));
  action->setShortcut(QKeySequence(Qt::Key_F2));
  action->setShortcutContext(Qt::WindowShortcut);
  connect(action, &QAction::triggered, this, &TMain::OpenStructureView);
  addAction(action);
  setContextMenuPolicy(Qt::ActionsContextMenu);
}

// F3 and the context menu open the response view beside the structure view's action.
void TMain::AddResponseAction() {
  auto* action = new QAction(QStringLiteral("Response..."), this);
  action->setObjectName(QStringLiteral("ResponseAction"));
  action->setShortcut(QKeySequence(Qt::Key_F3));
  action->setShortcutContext(Qt::WindowShortcut);
  connect(action, &QAction::triggered, this, &TMain::OpenResponseView);
  addAction(action);
}

// The context menu's third entry fills the eight cell boxes from a Liberty library.
void TMain::AddLibraryAction() {
  auto* action = new QAction(QStringLiteral("Cell figures from library..."), this);
  action->setObjectName(QStringLiteral("LibraryAction"));
  connect(action, &QAction::triggered, this, &TMain::OpenLibraryDialog);
  addAction(action);
}

// The context menu chooses the transposed form's multiplier block; a choice
// estimates again at once, as choosing the form does.
void TMain::AddBlockMenu() {
  auto* menu = new QMenu(QStringLiteral("Multiplier block"), this);
  menu->setObjectName(QStringLiteral("BlockMenu"));
  auto* group = new QActionGroup(menu);
  for (const BlockMethodEntry& entry : BlockMethodTable()) {
    if (entry.method == BlockMethod::kGraph) continue;
    auto* action = menu->addAction(QString::fromLatin1(entry.name) + QStringLiteral(": ") +
                                   QString::fromLatin1(entry.minimises));
    action->setObjectName(QStringLiteral("Block_") + QString::fromLatin1(entry.name));
    action->setCheckable(true);
    action->setChecked(entry.method == cycle_.block_method());
    group->addAction(action);
    const BlockMethod method = entry.method;
    connect(action, &QAction::triggered, this, [this, method] {
      cycle_.SetBlockMethod(method);
      RunCycle(true);
    });
  }
  addAction(menu->menuAction());
  AddFoldedAction();
  AddPipelineMenu();
  AddOutputMenu();
  AddInterpolationMenu();
}

// Beside the block, the context menu folds the direct form of a symmetric filter; the choice is
// not kept in the settings, and it estimates again at once.
void TMain::AddFoldedAction() {
  auto* action = new QAction(QStringLiteral("Folded direct form (symmetric filters)"), this);
  action->setObjectName(QStringLiteral("FoldedAction"));
  action->setCheckable(true);
  action->setChecked(cycle_.folded());
  connect(action, &QAction::toggled, this, [this](bool folded) {
    cycle_.SetFolded(folded);
    RunCycle(true);
  });
  addAction(action);
}

// The context menu pipelines every form: none, or a register stage after every 1 to 4 adder
// levels; the choice is not kept in the settings, and it estimates again at once.
void TMain::AddPipelineMenu() {
  auto* menu = new QMenu(QStringLiteral("Pipelining"), this);
  menu->setObjectName(QStringLiteral("PipelineMenu"));
  auto* group = new QActionGroup(menu);
  for (int32_t levels = 0; levels <= 4; ++levels) {
    const QString text = levels == 0   ? QStringLiteral("None")
                         : levels == 1 ? QStringLiteral("A register stage after every adder level")
                                       : QStringLiteral(
                                             "A register stage after every %1 adder "
                                             "levels")
                                             .arg(levels);
    auto* action = menu->addAction(text);
    action->setObjectName(QStringLiteral("Pipeline_%1").arg(levels));
    action->setCheckable(true);
    action->setChecked(levels == cycle_.pipeline_levels());
    group->addAction(action);
    connect(action, &QAction::triggered, this, [this, levels] {
      cycle_.SetPipelineLevels(levels);
      RunCycle(true);
    });
  }
  addAction(menu->menuAction());
  AddFitAction();
}

// Last in the context menu, the fit searches for the cheapest design that meets the
// requirements, from the real taps of the coefficient box (integers read as reals).
void TMain::AddFitAction() {
  auto* action = new QAction(QStringLiteral("Fit to requirements..."), this);
  action->setObjectName(QStringLiteral("FitAction"));
  connect(action, &QAction::triggered, this, &TMain::OpenFitDialog);
  addAction(action);
}

void TMain::OpenFitDialog() {
  if (fit_dialog_ == nullptr) {
    fit_dialog_ =
        new FitDialog([this] { return BoxTexts8Bit(); }, [this] { return cycle_.interp(); },
                      [this](const FitResult& fit) { ApplyFit(fit); }, this);
    fit_dialog_->move(frameGeometry().topRight() + QPoint(8, 0));
  }
  fit_dialog_->show();
  fit_dialog_->raise();
}

void TMain::ApplyFit(const FitResult& fit) {
  const MeetCandidate& c = fit.design;
  controls_.inputs[static_cast<size_t>(Field::kCoefs)]->setText(
      QString::fromStdString(CoefListText(c.result.trace.params.coefs)));
  controls_.StylCombo->setCurrentIndex(c.form == FilterForm::kTransposed ? 1 : 0);
  auto* folded = findChild<QAction*>(QStringLiteral("FoldedAction"));
  const QSignalBlocker quiet(folded);
  folded->setChecked(c.form == FilterForm::kFolded);
  cycle_.SetFolded(c.form == FilterForm::kFolded);
  if (c.block) {
    const QString name = QStringLiteral("Block_") + QString::fromLatin1(BlockMethodName(*c.block));
    findChild<QAction*>(name)->setChecked(true);
    cycle_.SetBlockMethod(*c.block);
  }
  if (fit.pipelining.clock_hz && fit.pipelining.timing) {
    cycle_.SetPipelineClock(*fit.pipelining.clock_hz, *fit.pipelining.timing);
    CheckClockEntry(*fit.pipelining.clock_hz);
  } else {
    cycle_.SetPipelineLevels(0);
    findChild<QAction*>(QStringLiteral("Pipeline_0"))->setChecked(true);
  }
  RunCycle(true);
}

// The entry stands for the last fit's clock and library; choosing a number of levels leaves it.
void TMain::CheckClockEntry(double clock_hz) {
  auto* none = findChild<QAction*>(QStringLiteral("Pipeline_0"));
  auto* entry = findChild<QAction*>(QStringLiteral("Pipeline_clock"));
  if (entry == nullptr) {
    auto* menu = findChild<QMenu*>(QStringLiteral("PipelineMenu"));
    entry = menu->addAction(QString());
    entry->setObjectName(QStringLiteral("Pipeline_clock"));
    entry->setCheckable(true);
    none->actionGroup()->addAction(entry);
  }
  entry->setText(
      QStringLiteral("The fewest registers for %1 MHz (the fit's library)").arg(clock_hz * 1e-6));
  entry->setChecked(true);
}

// The context menu cuts the output word: every bit, or the top 8 to 24, truncated or rounded;
// the choice is not kept in the settings, and it estimates again at once.
void TMain::AddOutputMenu() {
  auto* menu = new QMenu(QStringLiteral("Output word"), this);
  menu->setObjectName(QStringLiteral("OutputMenu"));
  auto* bits_group = new QActionGroup(menu);
  constexpr std::array<uint8_t, 6> kBits = {0, 8, 12, 16, 20, 24};
  for (const uint8_t bits : kBits) {
    auto* action = menu->addAction(bits == 0 ? QStringLiteral("Every bit")
                                             : QStringLiteral("The top %1 bits").arg(bits));
    action->setObjectName(QStringLiteral("OutputBits_%1").arg(bits));
    action->setCheckable(true);
    action->setChecked(bits == cycle_.output_bits());
    bits_group->addAction(action);
    connect(action, &QAction::triggered, this, [this, bits] {
      cycle_.SetOutputCut(bits, cycle_.rounding());
      RunCycle(true);
    });
  }
  menu->addSeparator();
  auto* rounding_group = new QActionGroup(menu);
  const std::array<std::pair<Rounding, const char*>, 3> roundings = {{
      {Rounding::kTruncate, "Truncate"},
      {Rounding::kRound, "Round, a half up"},
      {Rounding::kConvergent, "Round, a half to even"},
  }};
  for (const auto& [rounding, text] : roundings) {
    auto* action = menu->addAction(QString::fromLatin1(text));
    action->setObjectName(QStringLiteral("Rounding_") +
                          QString::fromLatin1(RoundingName(rounding)));
    action->setCheckable(true);
    action->setChecked(rounding == cycle_.rounding());
    rounding_group->addAction(action);
    connect(action, &QAction::triggered, this, [this, rounding] {
      cycle_.SetOutputCut(cycle_.output_bits(), rounding);
      RunCycle(true);
    });
  }
  addAction(menu->menuAction());
}

// The context menu interpolates: none, or by 2 to 8, the outputs at that many times the sample
// rate; with a decimation above 1 the estimate refuses, as for any other choice that cannot be
// built. Not kept in the settings.
void TMain::AddInterpolationMenu() {
  auto* menu = new QMenu(QStringLiteral("Interpolation"), this);
  menu->setObjectName(QStringLiteral("InterpMenu"));
  auto* group = new QActionGroup(menu);
  constexpr std::array<int64_t, 5> kFactors = {1, 2, 3, 4, 8};
  for (const int64_t interp : kFactors) {
    auto* action =
        menu->addAction(interp == 1 ? QStringLiteral("None") : QStringLiteral("By %1").arg(interp));
    action->setObjectName(QStringLiteral("Interp_%1").arg(interp));
    action->setCheckable(true);
    action->setChecked(interp == cycle_.interp());
    group->addAction(action);
    connect(action, &QAction::triggered, this, [this, interp] {
      cycle_.SetInterp(interp);
      RunCycle(true);
    });
  }
  addAction(menu->menuAction());
}

void TMain::OpenLibraryDialog() {
  auto* dialog = new QFileDialog(this, QStringLiteral("Cell figures from library"),
                                 QStringLiteral("/usr/share/qflow/tech"),
                                 QStringLiteral("Liberty libraries (*.lib);;All files (*)"));
  dialog->setObjectName(QStringLiteral("LibraryDialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setFileMode(QFileDialog::ExistingFile);
  connect(dialog, &QFileDialog::fileSelected, this, &TMain::FillCellFigures);
  dialog->open();
}

// The boxes get the library's figures as if typed, and the cycle recomputes the score; a
// library that gives no figures is reported and leaves the boxes as they were.
void TMain::FillCellFigures(const QString& path) {
  const auto figures = LibertyCellFigures(QFile::encodeName(path).toStdString(), {});
  if (!figures) {
    ReportAfterCycle(LibertyErrorText(figures.error()));
    return;
  }
  for (const CellKind kind : kCellKinds) {
    const KindFigures& cell = figures->kinds[kind];
    const size_t area = static_cast<size_t>(Field::kInvArea) + static_cast<size_t>(kind);
    const size_t power = static_cast<size_t>(Field::kInvPower) + static_cast<size_t>(kind);
    controls_.inputs[area]->setText(FromAscii(FigureText(cell.area_squm)));
    controls_.inputs[power]->setText(FromAscii(FigureText(cell.power_uw_per_mhz)));
  }
  DoEx(controls_.inputs[static_cast<size_t>(Field::kInvArea)]);
}

void TMain::OpenResponseView() {
  if (response_view_ == nullptr) {
    response_view_ = new ResponseView(this);
    response_view_->move(frameGeometry().topRight() + QPoint(8, 0));
  }
  response_view_->show();
  response_view_->raise();
  UpdateResponseView(controls_.results.front()->isVisibleTo(this));
}

// Like the structure view, the response view follows every cycle while it is open; it is
// computed again only when the coefficients or the sample rate changed.
void TMain::UpdateResponseView(bool results_visible) {
  if (response_view_ == nullptr || !response_view_->isVisible()) return;
  if (!results_visible || !cycle_.trace()) {
    shown_response_.reset();
    response_view_->ShowNoEstimate(
        QStringLiteral("No response: the results are hidden until every box holds a valid value "
                       "and the estimate succeeds."));
    return;
  }
  // An interpolator's filter works at its output rate.
  const double rate_mhz = cycle_.cost().fs_mhz * static_cast<double>(cycle_.interp());
  ShownResponse wanted{cycle_.trace()->params.coefs, rate_mhz};
  if (shown_response_ == wanted) return;
  response_view_->ShowResponse(*cycle_.trace(), wanted.fs_mhz);
  shown_response_ = std::move(wanted);
}

void TMain::OpenStructureView() {
  if (structure_view_ == nullptr) {
    structure_view_ = new StructureView(this);
    structure_view_->move(frameGeometry().bottomLeft() + QPoint(0, 8));
  }
  structure_view_->show();
  structure_view_->raise();
  UpdateStructureView(controls_.results.front()->isVisibleTo(this));
}

// The view follows every cycle while it is open; a closed view is brought up to date when it
// opens again.
void TMain::UpdateStructureView(bool results_visible) {
  if (structure_view_ == nullptr || !structure_view_->isVisible()) return;
  if (results_visible && cycle_.trace()) {
    const EstimateTrace& trace = *cycle_.trace();
    const std::optional<std::string> refusal = StructureRefusal(trace);
    const std::string text =
        refusal ? *refusal + "." : StructureText(MakeStructureReportWithBuilt(trace));
    structure_view_->ShowReport(QString::fromStdString(text), trace);
  } else {
    structure_view_->ShowNoEstimate(
        QStringLiteral("No estimate: the results are hidden until every box holds a valid "
                       "value and the estimate succeeds."));
  }
}

// The message box opens once the focus change that ran the cycle has been handled.
void TMain::ReportAfterCycle(const std::string& message) { Report(FromLocal8Bit(message)); }

void TMain::Report(const QString& text) {
  QTimer::singleShot(0, this,
                     [this, text] { QMessageBox::critical(this, FromAscii(kProductTitle), text); });
}

}  // namespace ventaric
