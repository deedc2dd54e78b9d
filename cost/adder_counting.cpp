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
                                                 const AdderCount& output) {
  TapMultipliers mults(graph.sample_cnt);
  for (const auto& [sample, mult] : output.mults) mults.Add(sample, mult);
  for (int32_t t = 0; t < graph.sample_cnt; ++t) {
    if (mults[t] != static_cast<uint64_t>(graph.coefs[static_cast<size_t>(t)])) return false;
  }
  return true;
}

// A register's word: its source's, every input sample one older; its bits start new paths.
AdderCount Delayed(const AdderCount& source, bool track_depth) {
  AdderCount delayed;
  delayed.mults.reserve(source.mults.size());
  for (const auto& [sample, mult] : source.mults) delayed.mults.emplace_back(sample + 1, mult);
  delayed.bias = source.bias;
  delayed.zero_cols = source.zero_cols;
  delayed.width = source.width;
  if (track_depth) {
    delayed.col_depth.assign(source.width, 0);
    delayed.col_arrival_s.assign(source.width, 0.0);
  }
  return delayed;
}

// The flip-flops of a register of a sum: one per bit of its word that is not always 0.
uint64_t RegisterBits(const AdderCount& word) {
  const uint64_t in_word = word.width >= 64 ? ~uint64_t{0} : (uint64_t{1} << word.width) - 1;
  return static_cast<uint64_t>(std::popcount(in_word & ~word.zero_cols));
}

}  // namespace

AdderCounts CountAdders(const AdderGraph& graph, const InputWord& word,
                        const CountingOptions& options) {
  AdderCounts counts;
  TallyCounter tallies(counts.tallies);
  CountRegisterCells(graph, tallies);
  counts.sums.resize(static_cast<size_t>(graph.sum_cnt));
  CellCounting sink(tallies, word.in_width, options.track_depth,
                    options.track_depth ? options.timing : nullptr, graph.adder_runs);
  ColumnReducer reducer(word, graph.sample_cnt, options.rules, sink);
  const std::vector<TermSource> sources = TermSources(graph);
  for (const GraphNode& node : graph.nodes) {
    if (node.sum < 0) continue;
    AdderCount& target = counts.sums[static_cast<size_t>(node.sum)];
    if (node.kind == NodeKind::kAdder) {
      reducer.ReduceSum(node.terms, sources, counts.sums, target);
    } else if (node.kind == NodeKind::kOutput) {
      counts.out_offset =
          reducer.ReduceOutput(node.terms, sources, counts.sums, word.out_offset, target);
    } else {
      target =
          Delayed(counts.Of(graph.nodes[static_cast<size_t>(node.source)]), options.track_depth);
      AddFlipFlops(tallies, RegisterBits(target) * node.words, Loads(graph, node));
    }
  }
  assert(OutputRebuildsCoefficients(graph, counts.Of(graph.output())));
  counts.wrapped = sink.wrapped();
  counts.tallies_wrapped = tallies.wrapped();
  return counts;
}

}  // namespace ventaric
