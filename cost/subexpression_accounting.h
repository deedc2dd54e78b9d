#pragma once

#include "cost/column_accumulator.h"
#include "engine/expression_set.h"

namespace ventaric {

/// Counts the adder of every subexpression, oldest first, from the outputs of the expressions
/// that hold its instances; consumes the instances and leaves each subexpression's multipliers,
/// bias and empty columns for the later uses of its output.
void CountSubexpressions(ExpressionSet& set, ColumnAccumulator& columns);

}  // namespace ventaric
