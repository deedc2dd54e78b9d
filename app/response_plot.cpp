#include "app/response_plot.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "response/plot_axis.h"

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
  caption_ = caption;
  update();
}

void ResponsePlot::Clear(const QString& reason) {
  decibels_.clear();
  caption_ = reason;
  update();
}

// Each pixel column shows the lowest and highest level of the grid points it covers, so that
// the nulls of a long filter stay visible.
void ResponsePlot::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Base));
  painter.setPen(palette().color(QPalette::Text));
  painter.drawText(QRect(kLeft, 4, width() - kLeft - kRight, kTop - 8),
                   Qt::AlignLeft | Qt::AlignVCenter, caption_);
  if (decibels_.size() < 2 || !(fs_mhz_ > 0)) return;
  const QRectF area(kLeft, kTop, width() - kLeft - kRight, height() - kTop - kBottom);
  const double floor = FloorOf(decibels_);
  const double nyquist = fs_mhz_ / 2;
  const auto x_of = [&](double mhz) { return area.left() + area.width() * mhz / nyquist; };
  const auto y_of = [&](double db) {
    return area.top() + area.height() * (-std::clamp(db, floor, 0.0)) / -floor;
  };

  const QColor grid = palette().color(QPalette::Mid);
  for (double db = 0; db >= floor; db -= kDecibelStep) {
    painter.setPen(grid);
    painter.drawLine(QPointF(area.left(), y_of(db)), QPointF(area.right(), y_of(db)));
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QRectF(0, y_of(db) - 10, kLeft - 6, 20), Qt::AlignRight | Qt::AlignVCenter,
                     QString::number(db) + QStringLiteral(" dB"));
  }
  for (const double mhz : RoundTicks(0, nyquist, 8).ticks) {
    if (mhz > nyquist * (1 + 1e-9)) break;
    painter.setPen(grid);
    painter.drawLine(QPointF(x_of(mhz), area.top()), QPointF(x_of(mhz), area.bottom()));
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QRectF(x_of(mhz) - 40, area.bottom() + 4, 80, 18), Qt::AlignCenter,
                     QString::number(mhz, 'g', 6));
  }
  painter.drawText(QRectF(area.left(), area.bottom() + 22, area.width(), 18), Qt::AlignCenter,
                   QStringLiteral("Frequency (MHz)"));
  painter.drawRect(area);

  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(30, 100, 180), 1.5));
  const size_t last = decibels_.size() - 1;
  const auto columns = static_cast<size_t>(std::max(1.0, area.width()));
  QPainterPath path;
  for (size_t c = 0; c <= columns; ++c) {
    const size_t from = c * last / (columns + 1);
    const size_t to = std::max(from, (c + 1) * last / (columns + 1));
    const auto [low, high] =
        std::minmax_element(decibels_.begin() + static_cast<ptrdiff_t>(from),
                            decibels_.begin() + static_cast<ptrdiff_t>(to) + 1);
    const double x = x_of(nyquist * static_cast<double>(from) / static_cast<double>(last));
    if (c == 0) {
      path.moveTo(x, y_of(*high));
    } else {
      path.lineTo(x, y_of(*high));
    }
    path.lineTo(x, y_of(*low));
  }
  painter.drawPath(path);
}

}  // namespace ventaric
