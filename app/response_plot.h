#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <vector>

namespace ventaric {

/// Where the parts of a response plot lie at the widget's present size.
struct ResponseLayout {
  QRectF area;                      ///< the plotting area: 0 to fs/2 across, 0 dB at the top
  QPainterPath curve;               ///< the response, from the area's left edge to its right
  std::vector<double> tick_xs;      ///< the frequency ticks' x
  std::vector<QString> tick_texts;  ///< and their texts, in the unit of `frequency_label`
  QString frequency_label;          ///< "Frequency (MHz)", or in a unit that suits fs
};

/// Draws a magnitude response in dB against frequency, 0 dB at its peak, from 0 to half the
/// sample rate.
class ResponsePlot : public QWidget {
  Q_OBJECT

 public:
  explicit ResponsePlot(QWidget* parent = nullptr);

  /// The response in dB on an even grid from 0 to fs/2 (`fs_mhz` > 0), and what to say above it.
  void SetCurve(std::vector<double> decibels, double fs_mhz, const QString& caption);

  /// Nothing to draw, and why.
  void Clear(const QString& reason);

  /// The plot's parts as paintEvent draws them; an empty curve when there is none.
  ResponseLayout Layout() const;

  QSize sizeHint() const override { return {720, 420}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPainterPath CurvePath(const QRectF& area) const;
  double YOf(double decibels, const QRectF& area) const;

  std::vector<double> decibels_;
  double fs_mhz_ = 0.0;
  double floor_db_ = 0.0;  ///< the lowest level shown
  QString caption_;
};

}  // namespace ventaric
