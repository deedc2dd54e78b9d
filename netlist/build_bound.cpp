#include "netlist/build_bound.h"

#include <algorithm>

namespace ventaric {

namespace {

uint64_t AdderCells(const AdderCount& adder) {
  uint64_t cells = 0;
  for (const CellKind kind : {kInv, kHa, kFa}) cells += static_cast<uint32_t>(adder.cells[kind]);
  return cells;
}

}  // namespace

// The adders' counted cells, the input inverter and a flip-flop for every bit of every register
// word that the output needs (decimator words that no tap reads are not built).
uint64_t CellsToBuild(const EstimateTrace& trace) {
  const AdderGraph& graph = trace.graph;
  uint64_t cells = graph.input_inverter && graph.sample_cnt > 0 ? 1 : 0;
  for (const GraphNode& node : graph.nodes) {
    if (graph.IsAdder(node)) cells += AdderCells(trace.counts.Of(node));
    if (node.kind != NodeKind::kRegister || (node.sample < 0 && node.sum < 0)) continue;
    cells += node.sum >= 0 ? trace.counts.Of(node).width : graph.word_width;
  }
  return cells;
}

}  // namespace ventaric
