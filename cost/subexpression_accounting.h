#pragma once

#include <vector>

#include "cost/adder_count.h"
#include "cost/column_accumulator.h"
#include "model/adder_plan.h"

namespace ventaric {

/// Counts the adder of every subexpression in index order, each from the outputs of the
/// expressions that hold its instances, and returns what each left for its later uses.
std::vector<AdderCount> CountSubexpressions(const AdderPlan& plan, ColumnAccumulator& columns);

}  // namespace ventaric
