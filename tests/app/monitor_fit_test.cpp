#include "app/monitor_fit.h"

#include <gtest/gtest.h>

namespace ventaric {
namespace {

TEST(MonitorFitTest, MovesTheWindowFullyOntoTheNearestMonitor) {
  const QList<QRect> two = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
  struct Row {
    const char* what;
    QRect window;
    QPoint fitted;
  };
  const Row rows[] = {
      {"inside stays", QRect(100, 50, 408, 230), QPoint(100, 50)},
      {"past the right edge", QRect(1600, 10, 408, 230), QPoint(1920 - 408, 10)},
      {"mostly on the second", QRect(1900, 10, 408, 230), QPoint(1920, 10)},
      {"past the bottom", QRect(10, 1000, 408, 230), QPoint(10, 1080 - 230)},
      {"above and left", QRect(-50, -20, 408, 230), QPoint(0, 0)},
      {"gone monitor far right", QRect(5000, 300, 408, 230), QPoint(3200 - 408, 300)},
      {"gone monitor far below", QRect(100, 4000, 408, 230), QPoint(100, 1080 - 230)},
      {"wider than the monitor keeps the left edge", QRect(-10, 0, 4000, 230), QPoint(0, 0)},
  };
  for (const Row& row : rows)
    EXPECT_EQ(FitOntoNearestMonitor(row.window, two), row.fitted) << row.what;
}

TEST(MonitorFitTest, WithoutMonitorsTheWindowStays) {
  EXPECT_EQ(FitOntoNearestMonitor(QRect(7, 8, 408, 230), {}), QPoint(7, 8));
}

}  // namespace
}  // namespace ventaric
