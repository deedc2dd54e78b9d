/*
 * Pins the corner that FitOntoNearestMonitor returns for windows on, across and far outside two
 * side-by-side monitors, and for an empty monitor list.
 */
#include "app/monitor_fit.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace ventaric {
namespace {

// Held in 64 bits so that sums such as kIntMax + 16 below do not overflow.
constexpr int64_t kIntMax = 2147483647;
constexpr int64_t kIntMin = -kIntMax - 1;

TEST(MonitorFitTest, MovesTheWindowFullyOntoTheNearestMonitor) {
  // The second monitor spans x from 1920 to 3199, so a window 408 wide fits there up to left edge
  // 3200 - 408 = 2792.
  const QList<QRect> two = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
  struct Row {
    const char* what;
    WindowRect window;
    QPoint fitted;
  };
  // At 1900 the window has 20 columns on the first monitor and 388 on the second, so it moves
  // right to 1920; at 1600 it has 320 and 88, so it moves back to 1512.
  const Row rows[] = {
      {"inside stays", {100, 50, 408, 230}, QPoint(100, 50)},
      {"past the right edge", {1600, 10, 408, 230}, QPoint(1920 - 408, 10)},
      {"mostly on the second", {1900, 10, 408, 230}, QPoint(1920, 10)},
      {"past the bottom", {10, 1000, 408, 230}, QPoint(10, 1080 - 230)},
      {"above and left", {-50, -20, 408, 230}, QPoint(0, 0)},
      {"gone monitor far right", {5000, 300, 408, 230}, QPoint(3200 - 408, 300)},
      {"gone monitor far below", {100, 4000, 408, 230}, QPoint(100, 1080 - 230)},
      {"wider than the monitor keeps the left edge", {-10, 0, 4000, 230}, QPoint(0, 0)},
      {"left at the 32-bit maximum", {kIntMax, 100, 408, 230}, QPoint(3200 - 408, 100)},
      {"left at the 32-bit minimum", {kIntMin, 100, 408, 230}, QPoint(0, 100)},
      {"top at the 32-bit maximum", {100, kIntMax, 408, 230}, QPoint(100, 1080 - 230)},
      {"top at the 32-bit minimum", {100, kIntMin, 408, 230}, QPoint(100, 0)},
      {"both at the maximum", {kIntMax, kIntMax, 408, 230}, QPoint(3200 - 408, 1024 - 230)},
      {"both at the minimum", {kIntMin, kIntMin, 408, 230}, QPoint(0, 0)},
      {"widest window at the maximum",
       {kIntMax, 0, kIntMax + 16, 230},
       QPoint(static_cast<int>(3200 - (kIntMax + 16)), 0)},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(FitOntoNearestMonitor(row.window, two), row.fitted) << row.what;
  }
}

TEST(MonitorFitTest, WithoutMonitorsTheWindowStaysWithinThirtyTwoBits) {
  // Without monitors 7 and 8 pass through, and values 5 beyond a 32-bit limit are cut to that
  // limit, not wrapped.
  EXPECT_EQ(FitOntoNearestMonitor({7, 8, 408, 230}, {}), QPoint(7, 8));
  EXPECT_EQ(FitOntoNearestMonitor({kIntMax + 5, kIntMin - 5, 408, 230}, {}),
            QPoint(static_cast<int>(kIntMax), static_cast<int>(kIntMin)));
}

}  // namespace
}  // namespace ventaric
