#include "app/response_plot.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "response/frequency_axis.h"

namespace ventaric {

namespace {

constexpr int kLeft = 64;
constexpr int kRight = 20;
constexpr int kTop = 36;
constexpr int kBottom = 44;
constexpr double kDecibelStep = 20;
constexpr double kDeepest = -200;  // a null is drawn down to here

// The lowest level shown: the deepest finite point rounded down to 20 dB, at most 200 dB down.
double FloorOf(const std::vector<double>& decibels) {
  double lowest = 0;
  for (const double db : decibels) {
    if (std::isfinite(db)) lowest = std::min(lowest, db);
  }
  lowest = std::max(lowest, kDeepest);
  return std::min(-kDecibelStep, std::floor(lowest / kDecibelStep) * kDecibelStep);
}

}  // namespace

ResponsePlot::ResponsePlot(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ResponsePlot"));
  setMinimumSize(320, 200);
}

void ResponsePlot::SetCurve(std::vector<double> decibels, double fs_mhz, const QString& caption) {
  decibels_ = std::move(decibels);
  fs_mhz_ = fs_mhz;
  floor_db_ = FloorOf(decibels_);
  caption_ = caption;
  update();
}

void ResponsePlot::Clear(const QString& reason) {
  decibels_.clear();
  caption_ = reason;
  update();
}

double ResponsePlot::YOf(double decibels, const QRectF& area) const {
  return area.top() + area.height() * (-std::clamp(decibels, floor_db_, 0.0)) / -floor_db_;
}

// Each pixel column shows the lowest and highest level of the grid points it covers, so that
// the nulls of a long filter stay visible. Points are placed by their index, not by their
// frequency, so that no sample rate can push them off the area.
QPainterPath ResponsePlot::CurvePath(const QRectF& area) const {
  const size_t last = decibels_.size() - 1;
  const auto columns = static_cast<size_t>(std::max(1.0, area.width()));
  QPainterPath path;
  for (size_t c = 0; c <= columns; ++c) {
    const size_t from = c * last / (columns + 1);
    const size_t to = std::max(from, (c + 1) * last / (columns + 1));
    const auto [low, high] =
        std::minmax_element(decibels_.begin() + static_cast<ptrdiff_t>(from),
                            decibels_.begin() + static_cast<ptrdiff_t>(to) + 1);
    const double x =
        area.left() + area.width() * static_cast<double>(c) / static_cast<double>(columns);
    if (c == 0) {
      path.moveTo(x, YOf(*high, area));
    } else {
      path.lineTo(x, YOf(*high, area));
    }
    path.lineTo(x, YOf(*low, area));
  }
  return path;
}

ResponseLayout ResponsePlot::Layout() const {
  ResponseLayout layout;
  layout.area = QRectF(kLeft, kTop, width() - kLeft - kRight, height() - kTop - kBottom);
  if (decibels_.size() < 2 || !(fs_mhz_ > 0)) return layout;
  const FrequencyAxis axis = FrequencyTicks(fs_mhz_, 8);
  for (const FrequencyTick& tick : axis.ticks) {
    layout.tick_xs.push_back(layout.area.left() + layout.area.width() * tick.position);
    layout.tick_texts.push_back(QString::fromStdString(tick.text));
  }
  layout.frequency_label = QStringLiteral("Frequency (%1)").arg(QString::fromStdString(axis.unit));
  layout.curve = CurvePath(layout.area);
  return layout;
}

void ResponsePlot::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Base));
  painter.setPen(palette().color(QPalette::Text));
  painter.drawText(QRect(kLeft, 4, width() - kLeft - kRight, kTop - 8),
                   Qt::AlignLeft | Qt::AlignVCenter, caption_);
  if (decibels_.size() < 2 || !(fs_mhz_ > 0)) return;
  const ResponseLayout layout = Layout();
  const QRectF& area = layout.area;

  const QColor grid = palette().color(QPalette::Mid);
  for (double db = 0; db >= floor_db_; db -= kDecibelStep) {
    painter.setPen(grid);
    painter.drawLine(QPointF(area.left(), YOf(db, area)), QPointF(area.right(), YOf(db, area)));
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QRectF(0, YOf(db, area) - 10, kLeft - 6, 20),
                     Qt::AlignRight | Qt::AlignVCenter,
                     QString::number(db) + QStringLiteral(" dB"));
  }
  for (size_t k = 0; k < layout.tick_xs.size(); ++k) {
    const double x = layout.tick_xs[k];
    painter.setPen(grid);
    painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QRectF(x - 40, area.bottom() + 4, 80, 18), Qt::AlignCenter,
                     layout.tick_texts[k]);
  }
  painter.drawText(QRectF(area.left(), area.bottom() + 22, area.width(), 18), Qt::AlignCenter,
                   layout.frequency_label);
  painter.drawRect(area);

  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(30, 100, 180), 1.5));
  painter.drawPath(layout.curve);
}

}  // namespace ventaric
