#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QWidget>

namespace ventaric {

/// A window of its own beside the main window that shows how the current estimate is built;
/// its text can be selected and copied but not edited.
class StructureView : public QWidget {
  Q_OBJECT

 public:
  explicit StructureView(QWidget* parent = nullptr);

  /// Shows a report, keeping the scroll position when only the figures changed.
  void ShowReport(const QString& text);

  /// Says that there is no estimate to show, and why.
  void ShowNoEstimate(const QString& reason);

  QString text() const { return text_->toPlainText(); }

 private:
  QPlainTextEdit* text_;
};

}  // namespace ventaric
