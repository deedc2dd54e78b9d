#pragma once

#include <cstdint>
#include <vector>

#include "cost/adder_counting.h"
#include "cost/input_word.h"
#include "model/adder_plan.h"
#include "model/filter_params.h"
#include "model/tallies.h"

namespace ventaric {

/// What each step of one estimate handed the next, in the order the steps ran.
struct EstimateTrace {
  FilterParams params;    ///< the parameters estimated
  uint64_t coef_sum = 0;  ///< the sum of the taps (wraps)
  InputWord word;         ///< the reduced input word and the output offset
  Tallies registers;      ///< the input inverter and the flip-flops
  AdderPlan plan;         ///< the taps, subexpressions and output terms
  AdderCounts counts;     ///< every adder's count; counts.tallies are the estimate
};

/// Runs one estimate: trims and checks the taps, fixes the input word and the registers,
/// builds the adder plan and counts it. Throws FilterTooLarge before any pattern is made when
/// the taps are too many (CheckTapBudget, before any tap is recoded) or exceed the pattern
/// budget, and InvalidFloatingPointOperation when the DC term does not fit in 64 bits.
EstimateTrace TraceEstimate(FilterParams params);

}  // namespace ventaric
