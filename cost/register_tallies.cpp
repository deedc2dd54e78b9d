#include "cost/register_tallies.h"

namespace ventaric {

void AddFlipFlops(Tallies& tallies, uint64_t bits, uint64_t loads) {
  tallies.area_cnt[kFf] = AddWrapping(tallies.area_cnt[kFf], static_cast<int32_t>(bits));
  tallies.power_cnt[kFf] = AddWrapping(tallies.power_cnt[kFf], static_cast<int32_t>(bits * loads));
}

Tallies RegisterTallies(const AdderGraph& graph) {
  Tallies tallies;
  if (graph.input_inverter) {
    tallies.area_cnt[kInv] = 1;
    tallies.power_cnt[kInv] = static_cast<int32_t>(static_cast<uint64_t>(graph.adder_runs));
  }
  for (const GraphNode& node : graph.nodes) {
    if (node.kind != NodeKind::kRegister || node.sum >= 0) continue;
    AddFlipFlops(tallies, node.words * graph.word_width, Loads(graph, node));
  }
  return tallies;
}

}  // namespace ventaric
