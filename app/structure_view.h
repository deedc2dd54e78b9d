#pragma once

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "estimate/estimate_trace.h"

namespace ventaric {

/// A window of its own beside the main window that shows how the current estimate is built;
/// its text can be selected and copied but not edited. "Export Verilog…" saves the netlist of
/// the estimate shown; Escape closes it.
class StructureView : public QWidget {
  Q_OBJECT

 public:
  explicit StructureView(QWidget* parent = nullptr);

  /// Shows the report of `trace`, keeping the scroll position when only the figures changed.
  void ShowReport(const QString& text, const EstimateTrace& trace);

  /// Says that there is no estimate to show, and why; nothing can be exported.
  void ShowNoEstimate(const QString& reason);

  /// Writes the netlist of the estimate shown to `path`, whole or not at all, on a worker
  /// thread with the busy cursor; the view says how it went.
  void ExportVerilogTo(const QString& path);

  /// Replaces the save dialog that asks where to export; an empty answer cancels.
  void SetPathDialog(std::function<QString()> dialog) { path_dialog_ = std::move(dialog); }

  QString text() const { return text_->toPlainText(); }
  QString message() const { return message_->text(); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowText(const QString& text);
  void WidenToLongestLine(const QString& text);
  void ExportVerilog();

  QPlainTextEdit* text_;
  QPushButton* export_;
  QLabel* message_;
  std::shared_ptr<const EstimateTrace> trace_;  ///< shared with an export that runs
  std::function<QString()> path_dialog_;
};

}  // namespace ventaric
