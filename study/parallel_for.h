#pragma once

#include <cstddef>
#include <functional>

namespace ventaric {

/// The workers ParallelFor starts for `requested` (0: one per hardware thread), at least one.
unsigned WorkerCount(unsigned requested);

/// Calls `task(k)` for every k in [0, count) on up to `workers` threads of its own, started
/// and joined within the call, each taking the next index as it finishes one. The first
/// exception a task throws is rethrown once every thread has stopped; the indices not taken
/// by then are skipped.
void ParallelFor(size_t count, unsigned workers, const std::function<void(size_t)>& task);

}  // namespace ventaric
