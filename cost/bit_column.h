#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <vector>

namespace ventaric {

/// The addend bits of one column of a multi-operand adder. When depths are tracked, it keeps
/// every bit with its cell depth (the number of cells between the bit and the registers that
/// feed the filter), arrival time and drive, and hands out the least deep first, the earliest
/// placed among equally deep ones, as the netlist's columns do; otherwise only how many bits
/// there are, all at depth 0.
class BitColumn {
 public:
  /// A bit: its cell depth, when it arrives after the registers' outputs, in seconds, at the
  /// base load of the delays, how much later it is per farad its reader weighs beyond that, and
  /// its number in the WordLoads when it is a word's bit (-1 for a cell's output inside a sum).
  struct Bit {
    uint32_t depth = 0;
    int32_t word_bit = -1;
    double arrival_s = 0.0;
    double drive_s_per_f = 0.0;
  };

  void TrackDepth(bool track) { track_ = track; }

  int32_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  void Clear() {
    for (uint32_t depth = 0; depth < used_; ++depth) by_depth_[depth].Clear();
    used_ = 0;
    shallowest_ = 0;
    size_ = 0;
  }

  /// Adds one bit.
  void Add(Bit bit) {
    ++size_;
    if (!track_) return;
    if (bit.depth >= by_depth_.size()) by_depth_.resize(bit.depth + size_t{1});
    by_depth_[bit.depth].bits.push_back(bit);
    if (bit.depth < shallowest_ || used_ == 0) shallowest_ = bit.depth;
    used_ = std::max(used_, bit.depth + 1);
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

  /// Removes one of the least deep bits, the earliest placed, and returns it; the column must
  /// not be empty.
  Bit TakeShallowest() {
    --size_;
    if (!track_) return {};
    while (by_depth_[shallowest_].Empty()) ++shallowest_;
    return by_depth_[shallowest_].Take();
  }

  /// The depth of the deepest bits; 0 for an empty column.
  uint32_t Deepest() const {
    uint32_t deepest = 0;
    ForEach([&](const Bit& bit) { deepest = std::max(deepest, bit.depth); });
    return deepest;
  }

  /// The latest arrival of any bit; 0 for an empty column.
  double Latest() const {
    double latest = 0.0;
    ForEach([&](const Bit& bit) { latest = std::max(latest, bit.arrival_s); });
    return latest;
  }

  /// The word bit of the only bit a reduced column holds when it is a word's bit passed on;
  /// -1 otherwise.
  int32_t PassedWordBit() const {
    int32_t word_bit = -1;
    if (size_ == 1) ForEach([&](const Bit& bit) { word_bit = bit.word_bit; });
    return word_bit;
  }

  /// The steepest drive of any bit; 0 for an empty column.
  double SteepestDrive() const {
    double steepest = 0.0;
    ForEach([&](const Bit& bit) { steepest = std::max(steepest, bit.drive_s_per_f); });
    return steepest;
  }

 private:
  // The bits of one depth in the order placed; the first `taken` are gone.
  struct Level {
    std::vector<Bit> bits;
    size_t taken = 0;

    bool Empty() const { return taken == bits.size(); }
    Bit Take() { return bits[taken++]; }
    void Clear() {
      bits.clear();
      taken = 0;
    }
  };

  template <typename Visit>
  void ForEach(Visit visit) const {
    if (!track_ || size_ == 0) return;
    for (uint32_t depth = shallowest_; depth < used_; ++depth) {
      const Level& level = by_depth_[depth];
      for (size_t i = level.taken; i < level.bits.size(); ++i) visit(level.bits[i]);
    }
  }

  std::vector<Level> by_depth_;  // by depth; their storage kept over Clear
  uint32_t used_ = 0;            // the levels that may hold bits
  uint32_t shallowest_ = 0;      // no bits below it
  int32_t size_ = 0;
  bool track_ = false;
};

}  // namespace ventaric
