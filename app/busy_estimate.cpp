#include "app/busy_estimate.h"

#include <QApplication>
#include <QEventLoop>
#include <future>

namespace ventaric {
namespace {

// How often the waiting window handles its other events.
constexpr std::chrono::milliseconds kPollInterval{10};

}  // namespace

EstimateTrace EstimateWithBusyCursor(const FilterParams& params) {
  std::future<EstimateTrace> trace =
      std::async(std::launch::async, [&params] { return TraceEstimate(params); });
  if (trace.wait_for(kBusyCursorDelay) != std::future_status::ready) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    while (trace.wait_for(kPollInterval) != std::future_status::ready) {
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    QApplication::restoreOverrideCursor();
  }
  return trace.get();
}

}  // namespace ventaric
