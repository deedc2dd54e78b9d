#pragma once

#include <malloc.h>

#include <cstddef>

#include "engine/large_block.h"

namespace ventaric {

/// Memory that the C library and this thread keep for the next estimate: enough for the records
/// of a filter of thousands of taps.
inline constexpr size_t kKeptBytes = size_t{256} << 20;

/// Lets the C library keep the memory that an estimate frees for the next one instead of
/// handing it back to the system and faulting it in again, and lets the calling thread keep its
/// large blocks. Programs that estimate repeatedly call this once at start-up; it sets the
/// process's allocator, which a library must leave to the program.
inline void KeepFreedMemoryForNextEstimate() {
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptBytes));
  // Large blocks come from the heap too, not from mappings of their own that are handed back
  // when freed: what one stage frees (a long file's tokens) the next then reuses (the taps'
  // records) without faulting in fresh pages, which costs much of the time of many-tap lists.
  mallopt(M_MMAP_MAX, 0);
  KeepFreedLargeBlocks(kKeptBytes);
}

}  // namespace ventaric
