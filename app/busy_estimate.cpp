/*
 * Keeps the window repainting while a worker thread computes, by alternating short waits for the
 * result with event handling.
 */
#include "app/busy_estimate.h"

#include <QApplication>
#include <QEventLoop>

namespace ventaric {
namespace {

// How often the waiting window handles its other events.
constexpr std::chrono::milliseconds kPollInterval{10};

}  // namespace

void WaitWithBusyCursor(const std::function<bool(std::chrono::milliseconds)>& ready) {
  if (ready(kBusyCursorDelay)) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  while (!ready(kPollInterval)) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  QApplication::restoreOverrideCursor();
}

EstimateTrace EstimateWithBusyCursor(const FilterParams& params, FilterForm form) {
  // Capturing params by reference works because RunWithBusyCursor does not return before the
  // worker has finished.
  return RunWithBusyCursor([&params, form] { return TraceEstimate(params, form); });
}

}  // namespace ventaric
