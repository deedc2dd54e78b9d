#include "app/monitor_fit.h"

#include <algorithm>
#include <cstdint>

namespace ventaric {
namespace {

int64_t OverlapArea(const QRect& a, const QRect& b) {
  const QRect overlap = a.intersected(b);
  return overlap.isEmpty() ? 0 : int64_t{overlap.width()} * overlap.height();
}

// Squared distance between the two rectangles; zero when they touch or overlap.
int64_t GapSquared(const QRect& a, const QRect& b) {
  const int64_t dx = std::max({0, b.left() - a.right(), a.left() - b.right()});
  const int64_t dy = std::max({0, b.top() - a.bottom(), a.top() - b.bottom()});
  return dx * dx + dy * dy;
}

const QRect& NearestMonitor(const QRect& window, const QList<QRect>& monitors) {
  const auto nearer = [&window](const QRect& a, const QRect& b) {
    const int64_t overlap_a = OverlapArea(window, a);
    const int64_t overlap_b = OverlapArea(window, b);
    if (overlap_a != overlap_b) return overlap_a > overlap_b;
    return GapSquared(window, a) < GapSquared(window, b);
  };
  return *std::min_element(monitors.begin(), monitors.end(), nearer);
}

// Both tests of a pair look at the window's edges before the move.
int FitEdge(int start, int length, int monitor_start, int monitor_length) {
  int fitted = start;
  if (start + length > monitor_start + monitor_length)
    fitted = monitor_start + monitor_length - length;
  if (start < monitor_start) fitted = monitor_start;
  return fitted;
}

}  // namespace

QPoint FitOntoNearestMonitor(const QRect& window, const QList<QRect>& monitors) {
  if (monitors.isEmpty()) return window.topLeft();
  const QRect& monitor = NearestMonitor(window, monitors);
  return {FitEdge(window.left(), window.width(), monitor.left(), monitor.width()),
          FitEdge(window.top(), window.height(), monitor.top(), monitor.height())};
}

}  // namespace ventaric
