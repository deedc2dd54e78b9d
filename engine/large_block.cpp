#include "engine/large_block.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace ventaric {

namespace {

constexpr size_t kHugePage = size_t{2} << 20;

// Blocks released for reuse by the thread that released them, so that estimates on several
// threads share nothing; handed back to the system when the thread ends.
struct KeptBlocks {
  KeptBlocks() = default;
  KeptBlocks(const KeptBlocks&) = delete;
  KeptBlocks& operator=(const KeptBlocks&) = delete;
  ~KeptBlocks() {
    for (const LargeBlock& block : blocks) munmap(block.data, block.bytes);
  }

  std::vector<LargeBlock> blocks;
  size_t bytes = 0;
  size_t limit = 0;
};

KeptBlocks& Kept() {
  thread_local KeptBlocks kept;
  return kept;
}

size_t WholeHugePages(size_t bytes) {
  return (bytes == 0 ? 1 : (bytes + kHugePage - 1) / kHugePage) * kHugePage;
}

// Maps one huge page more than needed and trims the ends so that the block starts on a huge
// page, which the kernel then backs with huge pages: random probes over many megabytes miss
// the TLB far less often.
LargeBlock MapBlock(size_t bytes) {
  const size_t size = WholeHugePages(bytes);
  void* mapped =
      mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<uintptr_t>(mapped);
  const size_t lead = (kHugePage - start % kHugePage) % kHugePage;  // bytes before the boundary
  char* data = static_cast<char*>(mapped) + lead;
  if (lead > 0) munmap(mapped, lead);
  const size_t tail = kHugePage - lead;  // bytes after the block
  if (tail > 0) munmap(data + size, tail);
  madvise(data, size, MADV_HUGEPAGE);
  return {data, size};
}

// The smallest kept block of at least `bytes` bytes, taken out of the kept ones. A block more
// than twice the size needed is left for a larger array.
bool TakeKeptBlock(size_t bytes, LargeBlock& block) {
  KeptBlocks& kept = Kept();
  const size_t largest = 2 * WholeHugePages(bytes);
  auto best = kept.blocks.end();
  for (auto it = kept.blocks.begin(); it != kept.blocks.end(); ++it) {
    if (it->bytes < bytes || it->bytes > largest) continue;
    if (best == kept.blocks.end() || it->bytes < best->bytes) best = it;
  }
  if (best == kept.blocks.end()) return false;
  block = *best;
  kept.bytes -= best->bytes;
  kept.blocks.erase(best);
  return true;
}

}  // namespace

LargeBlock AcquireLargeBlock(size_t bytes, bool zeroed) {
  LargeBlock block;
  if (TakeKeptBlock(bytes, block)) {
    if (zeroed) std::memset(block.data, 0, bytes);
    return block;
  }
  return MapBlock(bytes);
}

void ReleaseLargeBlock(LargeBlock block) {
  if (block.data == nullptr) return;
  KeptBlocks& kept = Kept();
  if (kept.bytes + block.bytes <= kept.limit) {
    kept.blocks.push_back(block);
    kept.bytes += block.bytes;
    return;
  }
  munmap(block.data, block.bytes);
}

void KeepFreedLargeBlocks(size_t bytes) { Kept().limit = bytes; }

}  // namespace ventaric
