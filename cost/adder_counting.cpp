#include "cost/adder_counting.h"

#include <cassert>

#include "cost/cell_counting.h"
#include "cost/column_reducer.h"

namespace ventaric {
namespace {

// Whether the output's multiplier of every tap equals its coefficient (modulo 2^64).
[[maybe_unused]] bool OutputRebuildsCoefficients(const AdderPlan& plan, const AdderCount& output) {
  TapMultipliers mults(plan.tap_cnt());
  for (const auto& [tap, mult] : output.mults) mults.Add(tap, mult);
  for (int32_t t = 0; t < plan.tap_cnt(); ++t) {
    if (mults[t] != static_cast<uint64_t>(plan.taps[static_cast<size_t>(t)].coef)) return false;
  }
  return true;
}

}  // namespace

AdderCounts CountAdders(const AdderPlan& plan, const InputWord& word, const Tallies& registers,
                        bool track_depth, const CellTiming* timing) {
  AdderCounts counts;
  counts.tallies = registers;
  CellCounting sink(counts.tallies, word.in_width, track_depth, track_depth ? timing : nullptr);
  ColumnReducer reducer(word, plan.tap_cnt(), SumRules::kDocumented, sink);
  counts.subexpressions.resize(plan.subexpressions.size());
  for (size_t i = 0; i < plan.subexpressions.size(); ++i) {
    reducer.ReduceSum(plan.subexpressions[i].terms, counts.subexpressions,
                      counts.subexpressions[i]);
  }
  counts.out_offset = reducer.ReduceOutput(plan.output_terms, counts.subexpressions,
                                           word.out_offset, counts.output);
  assert(OutputRebuildsCoefficients(plan, counts.output));
  counts.wrapped = sink.wrapped();
  return counts;
}

}  // namespace ventaric
