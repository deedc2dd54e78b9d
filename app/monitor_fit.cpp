#include "app/monitor_fit.h"

#include <algorithm>
#include <limits>

namespace ventaric {
namespace {

// One axis of a rectangle, with its end one past its last pixel.
struct Span {
  int64_t start;
  int64_t end;
};

Span Horizontal(const WindowRect& r) { return {r.left, r.left + r.width}; }
Span Vertical(const WindowRect& r) { return {r.top, r.top + r.height}; }
Span Horizontal(const QRect& r) { return {r.left(), int64_t{r.left()} + r.width()}; }
Span Vertical(const QRect& r) { return {r.top(), int64_t{r.top()} + r.height()}; }

int64_t Overlap(Span a, Span b) {
  return std::max<int64_t>(0, std::min(a.end, b.end) - std::max(a.start, b.start));
}

// The distance between two spans along their axis; zero when they touch or overlap.
int64_t Gap(Span a, Span b) { return std::max<int64_t>({0, b.start - a.end, a.start - b.end}); }

// A monitor's overlap is below 2^62 (its own area); distances are compared as doubles, whose
// squares cannot overflow.
const QRect& NearestMonitor(const WindowRect& window, const QList<QRect>& monitors) {
  const auto overlap = [&window](const QRect& m) {
    return Overlap(Horizontal(window), Horizontal(m)) * Overlap(Vertical(window), Vertical(m));
  };
  const auto distance = [&window](const QRect& m) {
    const auto dx = static_cast<double>(Gap(Horizontal(window), Horizontal(m)));
    const auto dy = static_cast<double>(Gap(Vertical(window), Vertical(m)));
    return dx * dx + dy * dy;
  };
  const auto nearer = [&](const QRect& a, const QRect& b) {
    if (overlap(a) != overlap(b)) return overlap(a) > overlap(b);
    return distance(a) < distance(b);
  };
  return *std::min_element(monitors.begin(), monitors.end(), nearer);
}

// Both tests of a pair look at the window's edges before the move.
int64_t FitEdge(Span window, Span monitor) {
  int64_t fitted = window.start;
  if (window.end > monitor.end) fitted = monitor.end - (window.end - window.start);
  if (window.start < monitor.start) fitted = monitor.start;
  return fitted;
}

int ClampToInt(int64_t value) {
  return static_cast<int>(
      std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

QPoint FitOntoNearestMonitor(const WindowRect& window, const QList<QRect>& monitors) {
  if (monitors.isEmpty()) return {ClampToInt(window.left), ClampToInt(window.top)};
  const QRect& monitor = NearestMonitor(window, monitors);
  return {ClampToInt(FitEdge(Horizontal(window), Horizontal(monitor))),
          ClampToInt(FitEdge(Vertical(window), Vertical(monitor)))};
}

}  // namespace ventaric
