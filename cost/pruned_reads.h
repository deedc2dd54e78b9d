#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/adder_graph.h"

namespace ventaric {

/// By node, the most low bits that a register reading its word drops; 0 where no register that
/// drops bits reads it. Such a node's adder aligns its word to its value in those bits.
inline std::vector<uint8_t> PrunedReads(const AdderGraph& graph) {
  std::vector<uint8_t> reads(graph.nodes.size(), 0);
  for (const GraphNode& node : graph.nodes) {
    if (node.kind != NodeKind::kRegister || node.pruned == 0) continue;
    uint8_t& bits = reads[static_cast<size_t>(node.source)];
    bits = std::max(bits, node.pruned);
  }
  return reads;
}

}  // namespace ventaric
