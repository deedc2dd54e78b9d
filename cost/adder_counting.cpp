#include "cost/adder_counting.h"

#include <cassert>

#include "cost/column_accumulator.h"
#include "cost/output_stage.h"
#include "cost/subexpression_accounting.h"

namespace ventaric {

namespace {

// Whether the output's multiplier of every tap equals its coefficient (modulo 2^64).
[[maybe_unused]] bool OutputRebuildsCoefficients(const AdderPlan& plan,
                                                 const ColumnAccumulator& columns) {
  for (int32_t t = 0; t < plan.tap_cnt(); ++t) {
    if (columns.TargetMult(t) != static_cast<uint64_t>(plan.taps[static_cast<size_t>(t)].coef)) {
      return false;
    }
  }
  return true;
}

}  // namespace

AdderCounts CountAdders(const AdderPlan& plan, const InputWord& word, const Tallies& registers,
                        bool track_depth) {
  AdderCounts counts;
  counts.tallies = registers;
  ColumnAccumulator columns(word, plan.tap_cnt(), counts.tallies, track_depth);
  counts.subexpressions = CountSubexpressions(plan, columns);
  PlaceOutputTerms(plan, counts.subexpressions, counts.output, columns);
  assert(OutputRebuildsCoefficients(plan, columns));
  CountOutput(counts.output, columns);
  counts.out_offset = columns.out_offset();
  counts.wrapped = columns.wrapped();
  return counts;
}

}  // namespace ventaric
