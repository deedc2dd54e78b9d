#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <iterator>
#include <vector>

namespace ventaric {

/// The addend bits of one column of a multi-operand adder. When depths are tracked, it keeps
/// how many bits arrive at each cell depth (the number of cells between the bit and the
/// registers that feed the filter) and the latest arrival time among them; otherwise only how
/// many bits there are, all at depth 0.
class BitColumn {
 public:
  /// A bit: its cell depth and when it arrives after the registers' outputs, in seconds.
  struct Bit {
    uint32_t depth = 0;
    double arrival_s = 0.0;
  };

  void TrackDepth(bool track) { track_ = track; }

  int32_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  void Clear() {
    levels_.clear();
    size_ = 0;
  }

  /// Adds one bit.
  void Add(Bit bit) {
    ++size_;
    if (!track_) return;
    auto it = levels_.end();
    while (it != levels_.begin() && std::prev(it)->depth < bit.depth) --it;
    if (it != levels_.begin() && std::prev(it)->depth == bit.depth) {
      Level& level = *std::prev(it);
      ++level.bits;
      level.arrival_s = std::max(level.arrival_s, bit.arrival_s);
    } else {
      levels_.insert(it, {bit.depth, 1, bit.arrival_s});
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

  /// Removes one of the least deep bits and returns it, with the latest arrival of the bits of
  /// its depth; the column must not be empty.
  Bit TakeShallowest() {
    --size_;
    if (!track_) return {};
    const Bit bit{levels_.back().depth, levels_.back().arrival_s};
    if (--levels_.back().bits == 0) levels_.pop_back();
    return bit;
  }

  /// The depth of the deepest bits; 0 for an empty column.
  uint32_t Deepest() const { return levels_.empty() ? 0 : levels_.front().depth; }

  /// The latest arrival of any bit; 0 for an empty column.
  double Latest() const {
    double latest = 0.0;
    for (const Level& level : levels_) latest = std::max(latest, level.arrival_s);
    return latest;
  }

 private:
  struct Level {
    uint32_t depth;
    int32_t bits;
    double arrival_s;  // the latest of its bits
  };

  std::vector<Level> levels_;  // deepest first
  int32_t size_ = 0;
  bool track_ = false;
};

}  // namespace ventaric
