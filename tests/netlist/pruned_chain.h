#pragma once

#include "model/adder_graph.h"
#include "tests/netlist/filter_reference.h"

namespace ventaric::testing {

/// The drops of a graph's partial-sum registers by the tap whose sum they hold, the phases'
/// taps decim apart when the chain works once per output, interp apart in an interpolator.
inline PrunedChain ChainOf(const AdderGraph& graph) {
  PrunedChain chain;
  chain.step = graph.output().rate == NodeRate::kOutput ? static_cast<size_t>(graph.decim) : 1;
  if (graph.interp > 1) chain.step = static_cast<size_t>(graph.interp);
  for (const GraphNode& node : graph.nodes) {
    if (node.role != NodeRole::kPartialSum || node.pruned == 0) continue;
    const auto tap = static_cast<size_t>(node.label);
    if (chain.drops.size() <= tap) chain.drops.resize(tap + 1, 0);
    chain.drops[tap] = node.pruned;
  }
  return chain;
}

}  // namespace ventaric::testing
