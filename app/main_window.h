#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/box_bytes.h"
#include "app/busy_estimate.h"
#include "app/fit_dialog.h"
#include "app/main_layout.h"
#include "app/recalc_cycle.h"
#include "app/response_view.h"
#include "app/settings_file.h"
#include "app/structure_view.h"

class QKeyEvent;

namespace ventaric {

/// The main window: the input boxes, the results, the rotating caption and the settings file
/// at `ini_path`, read at the first activation and written at close.
class TMain : public QWidget {
  Q_OBJECT

 public:
  explicit TMain(QString ini_path, QWidget* parent = nullptr);
  ~TMain() override;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void DoCreat();
  void DoAct();
  void DoClos();
  void DoTmr();
  bool DoKey(const QKeyEvent& key);
  void DoEx(QLineEdit* sender);
  /// One recalculation cycle; without a sender an estimate is always asked for.
  void RunCycle(bool has_sender);

  void FocusChanged(QWidget* old, QWidget* now);
  void LoadSettings();
  void ApplySettings(const StoredSettings& stored);
  WindowState CurrentState() const;
  BoxTexts BoxTexts8Bit() const;
  void ShowOutcome(const CycleOutcome& outcome);
  void ShowResults(const ResultTexts& results);
  void ReportAfterCycle(const std::string& message);
  /// Shows `text` in a message box once the event at hand has been handled.
  void Report(const QString& text);
  void WatchCoefPaste();
  void AddStructureAction();
  void OpenStructureView();
  void UpdateStructureView(bool results_visible);
  void AddResponseAction();
  void OpenResponseView();
  void UpdateResponseView(bool results_visible);
  void AddLibraryAction();
  /// The context menu's choice of the transposed form's multiplier block.
  void AddBlockMenu();
  /// The context menu's choice of the folded direct form.
  void AddFoldedAction();
  /// The context menu's choice of the pipelining.
  void AddPipelineMenu();
  void AddOutputMenu();
  void AddInterpolationMenu();
  /// The context menu's "Fit to requirements…".
  void AddFitAction();
  void OpenFitDialog();
  /// Fills the coefficient box, the form list and the menus with a fit's design, and estimates.
  void ApplyFit(const FitResult& fit);
  /// Checks the pipeline menu's entry of the fit's clock, adding it when missing.
  void CheckClockEntry(double clock_hz);
  void OpenLibraryDialog();
  void FillCellFigures(const QString& path);

  MainControls controls_;
  QTimer* Timer1 = nullptr;
  bool FirstAct = false;
  uint8_t TitleStep = 0;
  QString IniPath;
  EstimateWorker estimate_worker_;  ///< before the cycle, which hands it every estimate
  RecalcCycle cycle_{[this](const FilterParams& params, FilterForm form, const BlockChoice& block,
                            const Pipelining& pipelining) {
    return EstimateWithBusyCursor(estimate_worker_, params, form, block, pipelining);
  }};
  StructureView* structure_view_ = nullptr;
  ResponseView* response_view_ = nullptr;
  FitDialog* fit_dialog_ = nullptr;
  /// What the response view shows: the coefficients and the sample rate it was computed for.
  struct ShownResponse {
    std::vector<int64_t> coefs;
    double fs_mhz = 0.0;
    friend bool operator==(const ShownResponse&, const ShownResponse&) = default;
  };
  std::optional<ShownResponse> shown_response_;
  std::array<std::optional<KeptText>, kBoxCount> kept_texts_;  ///< as the settings file gave them
};

}  // namespace ventaric
