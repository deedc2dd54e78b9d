#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

namespace ventaric {

/// Frees a LargeArray's memory.
struct LargeArrayFree {
  void operator()(void* p) const { std::free(p); }
};

/// An array of trivial elements, zeroed, that lives as long as its owner.
template <typename T>
using LargeArray = std::unique_ptr<T[], LargeArrayFree>;

/// Allocates `n` zeroed elements. Arrays of a huge page or more are aligned to huge pages and
/// ask for them, so that random probes over many megabytes miss the TLB far less often.
template <typename T>
LargeArray<T> MakeLargeArray(size_t n) {
  static_assert(std::is_trivially_copyable_v<T>);
  constexpr size_t kHugePage = size_t{2} << 20;
  const size_t bytes = n * sizeof(T);
  void* p = nullptr;
  if (bytes >= kHugePage) {
    p = std::aligned_alloc(kHugePage, (bytes + kHugePage - 1) / kHugePage * kHugePage);
    if (p != nullptr) madvise(p, bytes, MADV_HUGEPAGE);
  } else {
    p = std::malloc(bytes == 0 ? 1 : bytes);
  }
  if (p == nullptr) throw std::bad_alloc();
  std::memset(p, 0, bytes);
  return LargeArray<T>(static_cast<T*>(p));
}

}  // namespace ventaric
