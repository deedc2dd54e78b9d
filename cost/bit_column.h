#pragma once

#include <cassert>
#include <cstdint>
#include <utility>
#include <vector>

namespace ventaric {

/// The addend bits of one column of a multi-operand adder. When depths are tracked, it keeps
/// how many bits arrive at each cell depth (the number of cells between the bit and the
/// registers that feed the filter); otherwise only how many bits there are, all at depth 0.
class BitColumn {
 public:
  void TrackDepth(bool track) { track_ = track; }

  int32_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  void Clear() {
    levels_.clear();
    size_ = 0;
  }

  /// Adds one bit arriving at `depth`.
  void Add(uint32_t depth) {
    ++size_;
    if (!track_) return;
    auto it = levels_.end();
    while (it != levels_.begin() && std::prev(it)->first < depth) --it;
    if (it != levels_.begin() && std::prev(it)->first == depth) {
      ++std::prev(it)->second;
    } else {
      levels_.insert(it, {depth, 1});
    }
  }

  /// Adds `n` bits, in a column that does not track depths.
  void AddUntracked(int32_t n) {
    assert(!track_);
    size_ += n;
  }

  /// Removes `n` bits, in a column that does not track depths and holds at least `n`.
  void TakeUntracked(int32_t n) {
    assert(!track_ && n <= size_);
    size_ -= n;
  }

  /// Removes one of the bits that arrive first and returns its depth; the column must not be
  /// empty.
  uint32_t TakeShallowest() {
    --size_;
    if (!track_) return 0;
    const uint32_t depth = levels_.back().first;
    if (--levels_.back().second == 0) levels_.pop_back();
    return depth;
  }

  /// The depth of the bits that arrive last; 0 for an empty column.
  uint32_t Deepest() const { return levels_.empty() ? 0 : levels_.front().first; }

 private:
  std::vector<std::pair<uint32_t, int32_t>> levels_;  // (depth, bits), deepest first
  int32_t size_ = 0;
  bool track_ = false;
};

}  // namespace ventaric
