#pragma once

#include <vector>

#include "cost/adder_count.h"
#include "cost/column_accumulator.h"
#include "model/adder_plan.h"

namespace ventaric {

/// Places one term of the plan in the target: a tap's reduced sample, or the output of a
/// subexpression counted earlier (`counted` holds the subexpressions by index - tap_cnt).
inline void PlaceTerm(const PlanTerm& term, int32_t tap_cnt, const std::vector<AdderCount>& counted,
                      ColumnAccumulator& columns) {
  if (term.source < tap_cnt) {
    columns.AddTap(term.source, term.shift, term.subtracted);
  } else {
    columns.AddAdder(counted[static_cast<size_t>(term.source - tap_cnt)], term.shift,
                     term.subtracted);
  }
}

}  // namespace ventaric
