#include "estimate/heap_reuse.h"

#include <malloc.h>

#include "engine/large_block.h"

namespace ventaric {

namespace {

// Enough for the records of a filter of thousands of taps.
constexpr int kKeptBytes = 256 << 20;

}  // namespace

void KeepFreedMemoryForNextEstimate() {
  mallopt(M_TRIM_THRESHOLD, kKeptBytes);
  // Large blocks come from the heap too, not from mappings of their own that are handed back
  // when freed: what one stage frees (a long file's tokens) the next then reuses (the taps'
  // records) without faulting in fresh pages, which costs much of the time of many-tap lists.
  mallopt(M_MMAP_MAX, 0);
  KeepFreedLargeBlocks(kKeptBytes);
}

}  // namespace ventaric
