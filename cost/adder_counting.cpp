#include "cost/adder_counting.h"

#include <bit>
#include <cassert>
#include <vector>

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

// By node, how many inputs its word's bits drive: one per term that reads it and per register
// that delays it.
std::vector<uint32_t> Fanouts(const AdderGraph& graph) {
  std::vector<uint32_t> fanouts(graph.nodes.size(), 0);
  for (const GraphNode& node : graph.nodes) {
    for (const GraphTerm& term : node.terms) ++fanouts[static_cast<size_t>(term.source)];
    if (node.kind == NodeKind::kRegister) ++fanouts[static_cast<size_t>(node.source)];
  }
  return fanouts;
}

// By node, the extra delay of its bits for the load of their readers: a register's through its
// flip-flop, an adder's through its last cells. The input port is taken as driven by an ideal
// source that any load leaves on time (it stands for the flip-flops of the circuit before).
std::vector<double> LoadDelays(const AdderGraph& graph, const CellTiming& timing) {
  const std::vector<uint32_t> fanouts = Fanouts(graph);
  std::vector<double> delays(graph.nodes.size(), 0.0);
  for (size_t i = 0; i < graph.nodes.size(); ++i) {
    const NodeKind kind = graph.nodes[i].kind;
    if (kind == NodeKind::kRegister)
      delays[i] = timing.LoadDelayS(timing.ff_drive_s_per_f, fanouts[i]);
    if (kind == NodeKind::kAdder) delays[i] = timing.LoadDelayS(timing.drive_s_per_f, fanouts[i]);
  }
  return delays;
}

// Every bit of a word arrives `delay_s` later.
void Delay(AdderCount& count, double delay_s) {
  for (double& arrival : count.col_arrival_s) arrival += delay_s;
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
  std::vector<double> load_delays;
  if (options.track_depth && options.timing != nullptr) {
    load_delays = LoadDelays(graph, *options.timing);
    sink.SetLoadDelays(load_delays);
  }
  for (size_t at = 0; at < graph.nodes.size(); ++at) {
    const GraphNode& node = graph.nodes[at];
    if (node.sum < 0) continue;
    AdderCount& target = counts.sums[static_cast<size_t>(node.sum)];
    sink.SetRuns(RunsPerOutput(graph, node));
    const double load_delay = load_delays.empty() ? 0.0 : load_delays[at];
    if (node.kind == NodeKind::kAdder) {
      reducer.ReduceSum(node.terms, sources, counts.sums, target);
      Delay(target, load_delay);
    } else if (node.kind == NodeKind::kOutput) {
      counts.out_offset =
          reducer.ReduceOutput(node.terms, sources, counts.sums, word.out_offset, target);
    } else {
      const GraphNode& source = graph.nodes[static_cast<size_t>(node.source)];
      target =
          Delayed(counts.Of(source), source.sum, RegisterDelay(graph, node), options.track_depth);
      Delay(target, load_delay);
      AddFlipFlops(tallies, target.WordBits() * node.words, RunsPerOutput(graph, node));
    }
  }
  assert(OutputRebuildsCoefficients(graph, counts));
  counts.wrapped = sink.wrapped();
  counts.tallies_wrapped = tallies.wrapped();
  return counts;
}

}  // namespace ventaric
