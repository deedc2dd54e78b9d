#include "cost/subexpression_accounting.h"

#include "engine/lowest_digit.h"

namespace ventaric {

namespace {

void CountSubexpression(TExp& s, ColumnAccumulator& columns) {
  columns.ResetSum(s);
  const uint8_t min_shift = s.digits.back();
  for (const TOcc* o = s.occs; o != nullptr; o = o->next) {
    const TExp& x = *o->exp;
    const LowestDigit lowest = LowestCoveredDigit(x.digits, o->mask);
    const bool effective_negative = lowest.negative != (x.neg == 1);
    const auto shift = static_cast<uint8_t>(lowest.shift - min_shift);
    columns.AddShifted(x, shift, InstanceSubtracted(effective_negative, s.neg));
  }
  // The instances are consumed; their storage goes with the estimate's arena.
  s.occs = nullptr;
  s.count = 0;
  columns.ResolveNeg();
  columns.CountCols(false);
}

}  // namespace

void CountSubexpressions(ExpressionSet& set, ColumnAccumulator& columns) {
  for (int32_t i = set.tap_cnt; i < set.exp_cnt; ++i) {
    CountSubexpression(*set.by_index[static_cast<size_t>(i)], columns);
  }
}

}  // namespace ventaric
