/*
 * Keeps the window alive while an estimate runs on another thread, by alternating short waits for
 * the result with the handling of events.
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
  // Work of 205 ms ends inside the first 10 ms poll, so the cursor changes but no events are
  // handled.
  while (!ready(kPollInterval)) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  QApplication::restoreOverrideCursor();
}

EstimateTrace EstimateWithBusyCursor(EstimateWorker& worker, const FilterParams& params,
                                     FilterForm form, const BlockChoice& block,
                                     const Pipelining& pipelining) {
  // The captures are references, which hold because both paths below wait for the result before
  // returning.
  auto estimate = [&params, form, &block, &pipelining] {
    return TraceEstimate(params, form, block, pipelining);
  };
  if (worker.busy()) return RunWithBusyCursor(estimate);
  std::future<EstimateTrace> pending = worker.Run(estimate);
  WaitWithBusyCursor([&pending](std::chrono::milliseconds timeout) {
    return pending.wait_for(timeout) == std::future_status::ready;
  });
  return pending.get();
}

}  // namespace ventaric
