#pragma once

#include <cstdint>
#include <vector>

#include "cost/adder_count.h"
#include "cost/input_word.h"
#include "model/adder_plan.h"
#include "model/cell_timing.h"
#include "model/tallies.h"

namespace ventaric {

/// What counting the adders of a plan found.
struct AdderCounts {
  std::vector<AdderCount> subexpressions;  ///< by subexpression, in index order
  AdderCount output;                       ///< the adder of the filter output
  uint64_t out_offset = 0;  ///< the output offset once the output's constant joined it
  Tallies tallies;          ///< the register tallies plus every adder cell
  bool wrapped = false;     ///< a sum needed 64 bits or more: its width follows wrapped bounds
};

/// Counts every subexpression's adder, then the output adder, on the input word `word`;
/// the tallies start from `registers`. With `track_depth` every adder's col_depth is filled,
/// and with `timing` also its col_arrival_s.
AdderCounts CountAdders(const AdderPlan& plan, const InputWord& word, const Tallies& registers,
                        bool track_depth = false, const CellTiming* timing = nullptr);

}  // namespace ventaric
