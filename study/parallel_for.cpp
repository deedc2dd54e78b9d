/*
 * Spreads the indices of a loop over threads that share one atomic counter, so each index is
 * handed out once.
 */
#include "study/parallel_for.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace ventaric {

unsigned WorkerCount(unsigned requested) {
  if (requested > 0) return requested;
  return std::max(1u, std::thread::hardware_concurrency());
}

void ParallelFor(size_t count, unsigned workers, const std::function<void(size_t)>& task) {
  std::atomic<size_t> next{0};
  std::exception_ptr fault;
  std::mutex fault_mutex;
  const auto work = [&] {
    for (size_t k = next++; k < count; k = next++) {
      try {
        task(k);
      } catch (...) {
        const std::lock_guard lock(fault_mutex);
        if (!fault) fault = std::current_exception();
        // Moves the counter to the end so that no further index is taken; tasks already running
        // still finish.
        next = count;
      }
    }
  };
  // The caller works too: 3 tasks with 8 workers start only 2 threads.
  const size_t threads = std::min<size_t>(WorkerCount(workers), count);
  std::vector<std::thread> pool;
  for (size_t t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& thread : pool) thread.join();
  if (fault) std::rethrow_exception(fault);
}

}  // namespace ventaric
