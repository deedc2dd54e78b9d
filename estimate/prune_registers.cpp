#include "estimate/prune_registers.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "cost/prune_bound.h"
#include "model/estimate_error.h"

namespace ventaric {
namespace {

std::string Figure(double value) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.10g", value);
  return text.data();
}

}  // namespace

std::vector<size_t> PrunableRegisters(const AdderGraph& graph) {
  std::vector<size_t> registers;
  for (size_t at = 0; at < graph.nodes.size(); ++at) {
    const GraphNode& node = graph.nodes[at];
    if (node.kind != NodeKind::kRegister || node.role != NodeRole::kPartialSum) continue;
    const GraphNode& source = graph.nodes[static_cast<size_t>(node.source)];
    if (source.kind == NodeKind::kAdder && source.role == NodeRole::kStructural) {
      registers.push_back(at);
    }
  }
  return registers;
}

std::vector<std::vector<size_t>> PruneGroups(const AdderGraph& graph) {
  const std::vector<size_t> registers = PrunableRegisters(graph);
  if (graph.interp == 1) return {registers};
  std::vector<std::vector<size_t>> groups(static_cast<size_t>(graph.interp));
  for (const size_t at : registers) {
    groups[static_cast<size_t>(graph.nodes[at].label % graph.interp)].push_back(at);
  }
  return groups;
}

bool HasPartialSums(const AdderGraph& graph) {
  const std::vector<NodeRole>& groups = graph.register_groups;
  return std::find(groups.begin(), groups.end(), NodeRole::kPartialSum) != groups.end();
}

void CheckPruneReach(const OutputCut& cut, double limit_lsb) {
  const double alone = TotalErrorLsb(cut, 0);
  if (alone <= limit_lsb) return;
  throw PruneOutOfReach("Prune " + Figure(limit_lsb) +
                        " cannot be met: the rounding alone errs by " + Figure(alone) + " LSB");
}

bool PruneRegisters(AdderGraph& graph, const AdderCounts& counts, const OutputCut& cut,
                    double limit_lsb) {
  bool pruned = false;
  for (const std::vector<size_t>& registers : PruneGroups(graph)) {
    std::vector<uint8_t> most;
    for (const size_t at : registers) {
      const uint8_t width = counts.Of(graph.nodes[at]).width;
      most.push_back(width > 0 ? static_cast<uint8_t>(width - 1) : uint8_t{0});
    }
    const std::vector<uint8_t> drops = ChooseDrops(most, cut, limit_lsb);
    for (size_t i = 0; i < registers.size(); ++i) graph.nodes[registers[i]].pruned = drops[i];
    pruned = pruned || std::any_of(drops.begin(), drops.end(), [](uint8_t b) { return b > 0; });
  }
  return pruned;
}

}  // namespace ventaric
