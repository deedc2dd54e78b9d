#pragma once

#include <cstdint>
#include <functional>
#include <queue>
#include <tuple>
#include <vector>

#include "netlist/netlist.h"

namespace ventaric {

/// The addend bits of one column of a multi-operand adder, each with its cell depth; cells
/// take the bits that arrive first, the earliest placed among equally deep ones.
class SignalColumn {
 public:
  struct Bit {
    NetId net = kZeroNet;
    uint32_t depth = 0;
  };

  int32_t size() const { return static_cast<int32_t>(heap_.size()); }
  bool empty() const { return heap_.empty(); }

  void Clear() { heap_ = Heap(); }

  void Add(Bit bit) { heap_.emplace(bit.depth, seq_++, bit.net); }

  /// Removes one of the bits that arrive first; the column must not be empty.
  Bit TakeShallowest() {
    const auto [depth, seq, net] = heap_.top();
    heap_.pop();
    return {net, depth};
  }

 private:
  using Entry = std::tuple<uint32_t, uint64_t, NetId>;
  using Heap = std::priority_queue<Entry, std::vector<Entry>, std::greater<>>;
  Heap heap_;
  uint64_t seq_ = 0;
};

}  // namespace ventaric
