#include "estimate/heap_reuse.h"

#include <malloc.h>

#include "engine/large_block.h"

namespace ventaric {

namespace {

// Enough for the records of a filter of thousands of taps.
constexpr int kKeptBytes = 256 << 20;
// The largest threshold the C library accepts for serving blocks from the heap, not by mmap.
constexpr int kLargestHeapBlock = 32 << 20;

}  // namespace

void KeepFreedMemoryForNextEstimate() {
  mallopt(M_TRIM_THRESHOLD, kKeptBytes);
  mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
  KeepFreedLargeBlocks(kKeptBytes);
}

}  // namespace ventaric
