#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>

#include "engine/large_block.h"

namespace ventaric {

/// Frees a LargeArray's memory: a large block, or from the heap when it is small.
struct LargeArrayFree {
  LargeBlock block;
  void operator()(void* p) const {
    if (block.data != nullptr) {
      ReleaseLargeBlock(block);
    } else {
      std::free(p);
    }
  }
};

/// An array of trivial elements that lives as long as its owner.
template <typename T>
using LargeArray = std::unique_ptr<T[], LargeArrayFree>;

namespace large_array_detail {

inline constexpr size_t kSmallBytes = size_t{1} << 20;

template <typename T>
LargeArray<T> Make(size_t n, bool zeroed) {
  static_assert(std::is_trivially_copyable_v<T>);
  const size_t bytes = n * sizeof(T);
  if (bytes >= kSmallBytes) {
    const LargeBlock block = AcquireLargeBlock(bytes, zeroed);
    return LargeArray<T>(static_cast<T*>(block.data), LargeArrayFree{block});
  }
  void* p = zeroed ? std::calloc(bytes == 0 ? 1 : bytes, 1) : std::malloc(bytes == 0 ? 1 : bytes);
  if (p == nullptr) throw std::bad_alloc();
  return LargeArray<T>(static_cast<T*>(p));
}

}  // namespace large_array_detail

/// Allocates `n` zeroed elements.
template <typename T>
LargeArray<T> MakeLargeArray(size_t n) {
  return large_array_detail::Make<T>(n, true);
}

/// Allocates `n` elements that the caller writes before it reads them.
template <typename T>
LargeArray<T> MakeLargeArrayForOverwrite(size_t n) {
  return large_array_detail::Make<T>(n, false);
}

}  // namespace ventaric
