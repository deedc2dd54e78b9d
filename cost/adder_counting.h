#pragma once

#include <cstdint>
#include <vector>

#include "cost/adder_count.h"
#include "cost/input_word.h"
#include "cost/sum_range.h"
#include "model/adder_graph.h"
#include "model/cell_timing.h"
#include "model/tallies.h"

namespace ventaric {

/// What counting the adders and registers of a graph found.
struct AdderCounts {
  std::vector<AdderCount> sums;  ///< by sum position: every adder, and every register of a sum
  uint64_t out_offset = 0;       ///< the output offset once the output's constant joined it
  Tallies tallies;               ///< the input inverter, every register and every adder cell
  bool wrapped = false;          ///< a sum needed 64 bits or more: its width follows wrapped bounds
  /// A tally, counted exactly, left the signed 32-bit range: it holds its count modulo 2^32.
  bool tallies_wrapped = false;
  /// The bits of every word of an interpolator's output commutator; 0 without one.
  uint8_t commutator_width = 0;

  const AdderCount& Of(const GraphNode& node) const { return sums[static_cast<size_t>(node.sum)]; }
  /// The output adder's count: the output is the graph's last node, so its last sum.
  const AdderCount& output() const { return sums.back(); }
  /// The multipliers of a sum, every shared piece expanded.
  SparseMults MultsOf(const AdderCount& sum) const {
    return ExpandMults(sum.mults, [this](int32_t at) -> const SampleMults& {
      return sums[static_cast<size_t>(at)].mults;
    });
  }
  /// The multipliers of the output sum, every shared piece expanded.
  SparseMults OutputMults() const { return MultsOf(output()); }
};

/// How a graph is counted: by which rules its sums are kept, with or without how deep every
/// bit is (`track_depth`) and, with depths, when it arrives (`timing`, or null).
struct CountingOptions {
  SumRules rules = SumRules::kDocumented;
  bool track_depth = false;
  const CellTiming* timing = nullptr;
};

/// Counts the graph's registers, then every adder in node order on the input word `word`, the
/// output adder with the output offset; a register of a sum holds its source's word one sample
/// later.
AdderCounts CountAdders(const AdderGraph& graph, const InputWord& word,
                        const CountingOptions& options = {});

}  // namespace ventaric
