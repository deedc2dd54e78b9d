/*
 * Totals the multiplexers and control inverters around a graph's flip-flops: each register
 * contributes its bit count times the per-flop cells its load condition and the style call for,
 * and an interpolator adds its output commutator. Both entry points share one walk over the nodes
 * and differ only in whether bits are scaled by how often they load per output.
 */
#include "cost/control_counting.h"

namespace ventaric {
namespace {

// Flip-flops of a register node the netlist builds; 0 for the decimator words no tap reads.
uint64_t BuiltBits(const AdderGraph& graph, const AdderCounts& counts, const GraphNode& node) {
  // The sum is tested first, so its counted width wins over the graph's common word width.
  if (node.sum >= 0) return counts.Of(node).WordBits();
  return node.sample >= 0 ? graph.word_width : 0;
}

ControlCounts SumControlCells(const AdderGraph& graph, const AdderCounts& counts,
                              const ControlStyle& style, bool weighted) {
  uint64_t muxes = 0;
  uint64_t inverters = 0;
  for (const GraphNode& node : graph.nodes) {
    if (node.kind != NodeKind::kRegister) continue;
    const ControlCounts per_flop = FlopControlCells(LoadsWithEnable(graph, node), style);
    const uint64_t loads = weighted ? RunsPerOutput(graph, node) : 1;
    const uint64_t bits = BuiltBits(graph, counts, node) * loads;
    muxes += bits * static_cast<uint64_t>(per_flop[kMux]);
    inverters += bits * static_cast<uint64_t>(per_flop[kControlInv]);
  }
  // The output commutator of an interpolator: every flip-flop loads through the enable, at every
  // output sample.
  if (graph.interp > 1) {
    const ControlCounts per_flop = FlopControlCells(true, style);
    const auto phases = static_cast<uint64_t>(graph.interp);
    // With 4 phases and a 10-bit commutator this is 40 bits, or 160 weighted, as all 40 load at
    // each of the 4 output samples.
    const uint64_t bits = phases * counts.commutator_width * (weighted ? phases : 1);
    muxes += bits * static_cast<uint64_t>(per_flop[kMux]);
    inverters += bits * static_cast<uint64_t>(per_flop[kControlInv]);
  }
  // Only the low 32 bits of each total are kept, so 2^31 wraps to a negative count instead of
  // saturating.
  return {static_cast<int32_t>(static_cast<uint32_t>(muxes)),
          static_cast<int32_t>(static_cast<uint32_t>(inverters))};
}

}  // namespace

ControlCounts CountControlCells(const AdderGraph& graph, const AdderCounts& counts,
                                const ControlStyle& style) {
  return SumControlCells(graph, counts, style, false);
}

ControlCounts WeightedControlCells(const AdderGraph& graph, const AdderCounts& counts,
                                   const ControlStyle& style) {
  return SumControlCells(graph, counts, style, true);
}

}  // namespace ventaric
