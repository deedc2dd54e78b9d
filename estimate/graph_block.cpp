#include "estimate/graph_block.h"

#include <vector>

namespace ventaric {

MultiplierBlock GraphBlock(const AdderGraph& graph) {
  MultiplierBlock block;
  if (!graph.multiplier_block) return block;
  std::vector<int32_t> adder_of(graph.nodes.size(), kBlockInput);
  for (size_t i = 0; i < graph.nodes.size(); ++i) {
    const GraphNode& node = graph.nodes[i];
    if (node.role == NodeRole::kPipeline) {  // the same word, a stage later
      adder_of[i] = adder_of[static_cast<size_t>(node.source)];
      continue;
    }
    if (node.kind != NodeKind::kAdder || !InMultiplierBlock(node.role)) continue;
    BlockAdder adder;
    for (const GraphTerm& term : node.terms)
      adder.terms.push_back(
          {adder_of[static_cast<size_t>(term.source)], term.shift, term.subtracted});
    adder.value = static_cast<uint64_t>(node.multiple.value_or(0));
    adder_of[i] = static_cast<int32_t>(block.adders.size());
    block.adders.push_back(std::move(adder));
  }
  return block;
}

}  // namespace ventaric
