#pragma once

#include <cstddef>

namespace ventaric {

/// A block of memory for a large array, mapped in whole huge pages.
struct LargeBlock {
  void* data = nullptr;
  size_t bytes = 0;  ///< the mapping's size
};

// Each thread keeps the blocks it releases for its own later estimates: nothing is shared
// between threads, and a thread that never sets a limit keeps nothing.

/// A block of at least `bytes` bytes; `zeroed`: every byte is 0. A block that this thread kept
/// from an earlier estimate is reused when one is large enough (zeroed only when asked); a
/// fresh mapping comes zeroed from the system. Throws std::bad_alloc when none can be had.
LargeBlock AcquireLargeBlock(size_t bytes, bool zeroed);

/// Keeps the block for this thread's later AcquireLargeBlock while its kept blocks stay within
/// the limit it set with KeepFreedLargeBlocks, else hands it back to the system.
void ReleaseLargeBlock(LargeBlock block);

/// Lets this thread keep up to `bytes` bytes of released blocks (0 at its start: none).
void KeepFreedLargeBlocks(size_t bytes);

}  // namespace ventaric
