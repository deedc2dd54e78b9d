#pragma once

#include <QWidget>

#include "app/response_plot.h"
#include "estimate/estimate_trace.h"

namespace ventaric {

/// A window of its own beside the main window that shows the magnitude response of the current
/// coefficients in dB against frequency in MHz, from 0 to half the sample rate; Escape closes it.
class ResponseView : public QWidget {
  Q_OBJECT

 public:
  explicit ResponseView(QWidget* parent = nullptr);

  /// Shows the response of the estimate's taps at the sample rate `fs_mhz`.
  void ShowResponse(const EstimateTrace& trace, double fs_mhz);

  /// Says that there is no response to show, and why.
  void ShowNoEstimate(const QString& reason);

  /// What the view says above its plot.
  QString caption() const { return caption_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  ResponsePlot* plot_;
  QString caption_;
};

}  // namespace ventaric
