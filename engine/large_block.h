#pragma once

#include <cstddef>

namespace ventaric {

/// A block of memory for a large array, mapped in whole huge pages.
struct LargeBlock {
  void* data = nullptr;
  size_t bytes = 0;  ///< the mapping's size
};

/// A block of at least `bytes` bytes; `zeroed`: every byte is 0. A block kept from an earlier
/// estimate is reused when one is large enough (zeroed only when asked); a fresh mapping comes
/// zeroed from the system. Throws std::bad_alloc when none can be had.
LargeBlock AcquireLargeBlock(size_t bytes, bool zeroed);

/// Keeps the block for a later AcquireLargeBlock while the kept blocks stay within the limit
/// set by KeepFreedLargeBlocks, else hands it back to the system.
void ReleaseLargeBlock(LargeBlock block);

/// Lets up to `bytes` bytes of released blocks be kept (0 at start-up: none are kept).
void KeepFreedLargeBlocks(size_t bytes);

}  // namespace ventaric
