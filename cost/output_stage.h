#pragma once

#include "cost/column_accumulator.h"
#include "engine/expression_set.h"

namespace ventaric {

/// Places every digit that no subexpression covers, of every expression from the head of the
/// list, as a term of the filter output `total`.
void PlaceOutputTerms(const ExpressionSet& set, TExp& total, ColumnAccumulator& columns);

/// Counts the output adder once its terms are placed: inverts the subtracted sum, adds the
/// offset's one-bits as constants and reduces the columns with the constant-one rule.
void CountOutput(TExp& total, ColumnAccumulator& columns);

}  // namespace ventaric
