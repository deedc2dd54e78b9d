#pragma once

#include <vector>

#include "cost/adder_count.h"
#include "cost/column_accumulator.h"
#include "model/adder_plan.h"

namespace ventaric {

/// Places the plan's output terms in `total`, reading the subexpressions counted earlier.
void PlaceOutputTerms(const AdderPlan& plan, const std::vector<AdderCount>& counted,
                      AdderCount& total, ColumnAccumulator& columns);

/// Counts the output adder once its terms are placed: inverts the subtracted sum, adds the
/// offset's one-bits as constants and reduces the columns with the constant-one rule.
void CountOutput(AdderCount& total, ColumnAccumulator& columns);

}  // namespace ventaric
