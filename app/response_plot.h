#pragma once

#include <QWidget>
#include <vector>

namespace ventaric {

/// Draws a magnitude response in dB against frequency in MHz, 0 dB at its peak, from 0 to half
/// the sample rate.
class ResponsePlot : public QWidget {
  Q_OBJECT

 public:
  explicit ResponsePlot(QWidget* parent = nullptr);

  /// The response in dB on an even grid from 0 to fs/2 (`fs_mhz` > 0), and what to say above it.
  void SetCurve(std::vector<double> decibels, double fs_mhz, const QString& caption);

  /// Nothing to draw, and why.
  void Clear(const QString& reason);

  QSize sizeHint() const override { return {720, 420}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<double> decibels_;
  double fs_mhz_ = 0.0;
  QString caption_;
};

}  // namespace ventaric
