#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <utility>

#include "estimate/estimate_trace.h"
#include "model/filter_params.h"
#include "programs/estimate_worker.h"

namespace ventaric {

/// How long work beside the window may run before the window shows a busy cursor.
inline constexpr std::chrono::milliseconds kBusyCursorDelay{200};

/// Waits until `ready` (asked with how long it may block) says the work is done. After
/// kBusyCursorDelay the application shows a busy cursor and keeps repainting and running its
/// timers; user input waits until the work has returned, so no other cycle can start meanwhile.
void WaitWithBusyCursor(const std::function<bool(std::chrono::milliseconds)>& ready);

/// Runs `work` on a worker thread, waiting for it as WaitWithBusyCursor does, and gives its
/// result; throws what it throws.
template <class Work>
auto RunWithBusyCursor(Work&& work) {
  auto pending = std::async(std::launch::async, std::forward<Work>(work));
  WaitWithBusyCursor([&pending](std::chrono::milliseconds timeout) {
    return pending.wait_for(timeout) == std::future_status::ready;
  });
  return pending.get();
}

/// Runs the estimate on `worker`, whose thread keeps the large blocks of one estimate for the
/// next, waiting for it as WaitWithBusyCursor does. A cycle that starts while the worker is still
/// busy (events handled during the wait) runs its estimate on a thread of its own rather than
/// wait behind the estimate whose wait called it. Throws what the estimate throws.
EstimateTrace EstimateWithBusyCursor(EstimateWorker& worker, const FilterParams& params,
                                     FilterForm form, const BlockChoice& block = {},
                                     const Pipelining& pipelining = {});

}  // namespace ventaric
