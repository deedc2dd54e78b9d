#pragma once

#include <cstdint>
#include <vector>

#include "model/adder_plan.h"

namespace ventaric {

/// Places one term of the plan in the target columns: a tap's reduced sample, or the output of
/// a subexpression handled earlier (`earlier` holds the subexpressions by index - tap_cnt). The
/// estimate counts into its columns and the netlist builds into its own.
template <typename Adder, typename Columns>
void PlaceTerm(const PlanTerm& term, int32_t tap_cnt, const std::vector<Adder>& earlier,
               Columns& columns) {
  if (term.source < tap_cnt) {
    columns.AddTap(term.source, term.shift, term.subtracted);
  } else {
    columns.AddAdder(earlier[static_cast<size_t>(term.source - tap_cnt)], term.shift,
                     term.subtracted);
  }
}

}  // namespace ventaric
