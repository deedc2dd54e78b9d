#include "cost/adder_counting.h"

#include <bit>
#include <cassert>

#include "cost/cell_counting.h"
#include "cost/column_reducer.h"
#include "cost/register_tallies.h"

namespace ventaric {
namespace {

// Whether the output's multiplier of every input sample equals that tap's coefficient (modulo
// 2^64).
[[maybe_unused]] bool OutputRebuildsCoefficients(const AdderGraph& graph,
                                                 const AdderCounts& counts) {
  TapMultipliers mults(graph.sample_cnt);
  for (const auto& [sample, mult] : counts.OutputMults()) mults.Add(sample, mult);
  // The output takes sample t's coefficient `latency` samples later.
  for (int32_t t = 0; t < graph.sample_cnt; ++t) {
    const int32_t tap = t - graph.latency;
    const int64_t coef = tap < 0 ? 0 : graph.coefs[static_cast<size_t>(tap)];
    if (mults[t] != static_cast<uint64_t>(coef)) return false;
  }
  return true;
}

// A register's word: its source's (the sum at position `sum`), every input sample `delay`
// older; its bits start new paths.
AdderCount Delayed(const AdderCount& source, int32_t sum, int32_t delay, bool track_depth) {
  AdderCount delayed;
  delayed.mults = DelayedMults(source.mults, sum, delay);
  delayed.bias = source.bias;
  delayed.zero_cols = source.zero_cols;
  delayed.width = source.width;
  if (track_depth) {
    delayed.col_depth.assign(source.width, 0);
    delayed.col_arrival_s.assign(source.width, 0.0);
  }
  return delayed;
}

}  // namespace

AdderCounts CountAdders(const AdderGraph& graph, const InputWord& word,
                        const CountingOptions& options) {
  AdderCounts counts;
  TallyCounter tallies(counts.tallies);
  CountRegisterCells(graph, tallies);
  counts.sums.resize(static_cast<size_t>(graph.sum_cnt));
  CellCounting sink(tallies, word.in_width, options.track_depth,
                    options.track_depth ? options.timing : nullptr);
  ColumnReducer reducer(word, graph.sample_cnt, options.rules, sink);
  const std::vector<TermSource> sources = TermSources(graph);
  for (const GraphNode& node : graph.nodes) {
    if (node.sum < 0) continue;
    AdderCount& target = counts.sums[static_cast<size_t>(node.sum)];
    sink.SetRuns(RunsPerOutput(graph, node));
    if (node.kind == NodeKind::kAdder) {
      reducer.ReduceSum(node.terms, sources, counts.sums, target);
    } else if (node.kind == NodeKind::kOutput) {
      counts.out_offset =
          reducer.ReduceOutput(node.terms, sources, counts.sums, word.out_offset, target);
    } else {
      const GraphNode& source = graph.nodes[static_cast<size_t>(node.source)];
      target =
          Delayed(counts.Of(source), source.sum, RegisterDelay(graph, node), options.track_depth);
      AddFlipFlops(tallies, target.WordBits() * node.words, RunsPerOutput(graph, node));
    }
  }
  assert(OutputRebuildsCoefficients(graph, counts));
  counts.wrapped = sink.wrapped();
  counts.tallies_wrapped = tallies.wrapped();
  return counts;
}

}  // namespace ventaric
