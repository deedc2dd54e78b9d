#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/records.h"

namespace ventaric {

/// Hands out default-constructed records in chunks of growing size; they stay in place and are
/// all released with the pool. Chunks stay small enough for the heap to reuse their memory from
/// one estimate to the next instead of mapping fresh pages.
template <typename T>
class RecordPool {
 public:
  T& New() {
    if (free_ == 0) {
      chunk_size_ = chunk_size_ * 2 < kLargestChunk ? chunk_size_ * 2 : kLargestChunk;
      chunks_.push_back(std::make_unique<T[]>(chunk_size_));
      free_ = chunk_size_;
    }
    return chunks_.back()[chunk_size_ - free_--];
  }

 private:
  static constexpr size_t kLargestChunk = (size_t{64} << 10) / sizeof(T);
  std::vector<std::unique_ptr<T[]>> chunks_;
  size_t chunk_size_ = 16;
  size_t free_ = 0;
};

/// Owns every record of one estimate; all of them are released together with the arena.
class RecordArena {
 public:
  TExp& NewExp() { return exps_.New(); }
  TOcc& NewOcc() { return occs_.New(); }

 private:
  RecordPool<TExp> exps_;
  RecordPool<TOcc> occs_;
};

}  // namespace ventaric
