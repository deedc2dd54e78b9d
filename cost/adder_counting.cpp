#include "cost/adder_counting.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <vector>

#include "cost/cell_counting.h"
#include "cost/column_reducer.h"
#include "cost/phase_output.h"
#include "cost/pruned_reads.h"
#include "cost/register_tallies.h"
#include "model/phase_coefs.h"

namespace ventaric {
namespace {

// Whether an output's multiplier of every input sample equals that tap's coefficient (modulo
// 2^64): the filter's, or its phase's in an interpolator.
bool RebuildsCoefficients(const AdderGraph& graph, const AdderCounts& counts,
                          const GraphNode& output) {
  TapMultipliers mults(graph.sample_cnt);
  for (const auto& [sample, mult] : counts.MultsOf(counts.Of(output))) mults.Add(sample, mult);
  const std::vector<int64_t> coefs = OutputCoefs(graph, output);
  // The output takes sample t's coefficient `latency` samples later.
  for (int32_t t = 0; t < graph.sample_cnt; ++t) {
    const int32_t tap = t - graph.latency;
    const int64_t coef =
        tap < 0 || static_cast<size_t>(tap) >= coefs.size() ? 0 : coefs[static_cast<size_t>(tap)];
    if (mults[t] != static_cast<uint64_t>(coef)) return false;
  }
  return true;
}

[[maybe_unused]] bool OutputsRebuildCoefficients(const AdderGraph& graph,
                                                 const AdderCounts& counts) {
  return std::ranges::all_of(graph.nodes, [&](const GraphNode& node) {
    return node.kind != NodeKind::kOutput || RebuildsCoefficients(graph, counts, node);
  });
}

// A register's word: its source's (the sum at position `sum`), every input sample `delay`
// older, its `pruned` low bits dropped; its bits start new paths, driven by flip-flops with
// `drive_s_per_f`.
AdderCount Delayed(const AdderCount& source, int32_t sum, int32_t delay, uint8_t pruned,
                   bool track_depth, double drive_s_per_f) {
  AdderCount delayed;
  delayed.mults = DelayedMults(source.mults, sum, delay);
  delayed.bias = source.bias;
  delayed.zero_cols = source.zero_cols | LowBits(pruned);
  delayed.slack = source.slack + LowBits(pruned);
  delayed.width = source.width;
  if (track_depth) {
    delayed.col_depth.assign(source.width, 0);
    delayed.col_arrival_s.assign(source.width, 0.0);
    delayed.col_drive_s_per_f.assign(source.width, drive_s_per_f);
  }
  return delayed;
}

// Whether the node holds an input sample's word: the input, or a register of its delay line.
bool HoldsSample(const GraphNode& node) {
  return node.sum < 0 && (node.kind == NodeKind::kInput || node.kind == NodeKind::kRegister);
}

// The bits of the sample words, numbered in `loads`: by node, the first of its bits (-1 for a
// node that holds none), and the bits. Once the loads are known, each arrives late by all its
// readers: a register's through its flip-flop; the input port is taken as driven by an ideal
// source that any load leaves on time (it stands for the flip-flops of the circuit before),
// but the inverter of a signed input's sign bit drives all the readers of that bit.
std::pair<std::vector<int32_t>, std::vector<BitColumn::Bit>> SampleBits(const AdderGraph& graph,
                                                                        uint8_t in_width,
                                                                        const CellTiming& timing,
                                                                        WordLoads& loads) {
  std::vector<int32_t> first(graph.nodes.size(), -1);
  std::vector<BitColumn::Bit> bits;
  for (size_t at = 0; at < graph.nodes.size(); ++at) {
    const GraphNode& node = graph.nodes[at];
    if (!HoldsSample(node)) continue;
    first[at] = static_cast<int32_t>(bits.size());
    const int32_t numbered = loads.New(in_width);
    for (uint8_t i = 0; i < in_width; ++i) {
      BitColumn::Bit bit{0, numbered + i, 0.0, 0.0};
      const bool inverted =
          node.kind == NodeKind::kInput && graph.input_inverter && i + 1 == in_width;
      const double drive = node.kind == NodeKind::kRegister ? timing.ff_drive_s_per_f
                           : inverted                       ? timing.drive_s_per_f[kInv][0]
                                                            : 0.0;
      if (inverted) bit.arrival_s = timing.delay_s[kInv][0][0];
      if (loads.Known()) bit.arrival_s += drive * (loads.LoadF(bit.word_bit) - timing.base_load_f);
      bits.push_back(bit);
    }
  }
  return {std::move(first), std::move(bits)};
}

// A register reads the word of its source: every bit it keeps puts a flip-flop's data input
// on it.
void ReadByRegister(const GraphNode& node, const AdderGraph& graph,
                    const std::vector<int32_t>& first, const AdderCounts& counts, uint8_t in_width,
                    const CellTiming& timing, WordLoads& loads) {
  const auto source_at = static_cast<size_t>(node.source);
  const GraphNode& source = graph.nodes[source_at];
  if (HoldsSample(source)) {
    const int32_t from = first[source_at];
    for (uint8_t i = 0; i < in_width; ++i) loads.Read(from + i, timing.ff_load_f);
    return;
  }
  const std::vector<int32_t>& bits = counts.Of(source).col_word_bit;
  for (size_t col = node.pruned; col < bits.size(); ++col) loads.Read(bits[col], timing.ff_load_f);
}

// A register's new word bits, each late by all its readers once the loads are known.
void NumberRegisterBits(AdderCount& target, const CellTiming& timing, WordLoads& loads) {
  target.col_word_bit.resize(target.col_arrival_s.size());
  for (size_t col = 0; col < target.col_word_bit.size(); ++col) {
    target.col_word_bit[col] = loads.New(1);
    CellCounting::LoadBit(target, col, timing, loads);
  }
}

// One counting; with timing, `loads` records the readers of every word's bit or, known,
// delays each bit by them.
AdderCounts Count(const AdderGraph& graph, const InputWord& word, const CountingOptions& options,
                  WordLoads* loads) {
  AdderCounts counts;
  TallyCounter tallies(counts.tallies);
  CountRegisterCells(graph, tallies);
  counts.sums.resize(static_cast<size_t>(graph.sum_cnt));
  const CellTiming* timing = loads != nullptr ? options.timing : nullptr;
  CellCounting sink(tallies, word.in_width, options.track_depth, timing);
  ColumnReducer reducer(word, graph.sample_cnt, options.rules, sink);
  const std::vector<TermSource> sources = TermSources(graph);
  const std::vector<uint8_t> pruned_reads = PrunedReads(graph);
  std::vector<int32_t> sample_first;
  if (timing != nullptr) {
    sink.SetWordLoads(*loads);
    auto [first, bits] = SampleBits(graph, word.in_width, *timing, *loads);
    sample_first = first;
    sink.SetSampleBits(std::move(first), std::move(bits));
  }
  for (size_t at = 0; at < graph.nodes.size(); ++at) {
    const GraphNode& node = graph.nodes[at];
    if (node.sum < 0) {
      if (timing != nullptr && node.kind == NodeKind::kRegister) {
        ReadByRegister(node, graph, sample_first, counts, word.in_width, *timing, *loads);
      }
      continue;
    }
    AdderCount& target = counts.sums[static_cast<size_t>(node.sum)];
    sink.SetRuns(RunsPerOutput(graph, node));
    if (node.kind == NodeKind::kAdder) {
      reducer.ReduceSum(node.terms, sources, counts.sums, target, pruned_reads[at]);
    } else if (node.kind == NodeKind::kOutput) {
      const uint64_t offset = OutputWordOf(graph, node, word).out_offset;
      counts.out_offset = reducer.ReduceOutput(node.terms, sources, counts.sums, offset, target);
      // A flip-flop behind the output takes every bit.
      if (timing != nullptr) {
        for (const int32_t bit : target.col_word_bit) loads->Read(bit, timing->ff_load_f);
      }
    } else {
      const GraphNode& source = graph.nodes[static_cast<size_t>(node.source)];
      const double drive = timing != nullptr ? timing->ff_drive_s_per_f : 0.0;
      if (timing != nullptr) {
        ReadByRegister(node, graph, sample_first, counts, word.in_width, *timing, *loads);
      }
      target = Delayed(counts.Of(source), source.sum, RegisterDelay(graph, node), node.pruned,
                       options.track_depth, drive);
      if (timing != nullptr) NumberRegisterBits(target, *timing, *loads);
      AddFlipFlops(tallies, target.WordBits() * node.words, RunsPerOutput(graph, node));
    }
  }
  // An interpolator's output commutator: a word per phase, loaded with every phase's output
  // once per input sample and shifted on at every output sample.
  if (graph.interp > 1) {
    const auto phases = static_cast<uint64_t>(graph.interp);
    std::vector<uint64_t> slack;
    for (const GraphNode& node : graph.nodes) {
      if (node.kind == NodeKind::kOutput) slack.push_back(counts.Of(node).slack);
    }
    counts.commutator_width = CommutatorWidth(graph, word, slack);
    AddFlipFlops(tallies, phases * counts.commutator_width, phases);
  }
  assert(OutputsRebuildCoefficients(graph, counts));
  counts.wrapped = sink.wrapped();
  counts.tallies_wrapped = tallies.wrapped();
  return counts;
}

}  // namespace

AdderCounts CountAdders(const AdderGraph& graph, const InputWord& word,
                        const CountingOptions& options) {
  if (!options.track_depth || options.timing == nullptr)
    return Count(graph, word, options, nullptr);
  // The first counting finds who reads each word's bit, the second times the bits with it.
  WordLoads loads;
  Count(graph, word, options, &loads);
  loads.Replay();
  return Count(graph, word, options, &loads);
}

}  // namespace ventaric
