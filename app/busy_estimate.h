#pragma once

#include <chrono>

#include "estimate/estimate_trace.h"
#include "model/filter_params.h"

namespace ventaric {

/// How long an estimate may run before the window shows a busy cursor.
inline constexpr std::chrono::milliseconds kBusyCursorDelay{200};

/// Runs the estimate on a worker thread. While it runs longer than kBusyCursorDelay the
/// application shows a busy cursor and keeps repainting and running its timers; user input
/// waits until the estimate has returned, so no other cycle can start in between. Throws what
/// the estimate throws.
EstimateTrace EstimateWithBusyCursor(const FilterParams& params);

}  // namespace ventaric
