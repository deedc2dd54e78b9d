#include "cost/output_stage.h"

#include <bit>

#include "engine/lowest_digit.h"

namespace ventaric {

namespace {

void PlaceOwnDigits(const TExp& x, ColumnAccumulator& columns) {
  uint8_t position = 0;
  for (size_t k = 0; k < x.digits.size(); ++k) {
    const uint8_t code = x.digits.FromEnd(k);
    position = static_cast<uint8_t>(position + (code & kGapBits));
    if ((x.used >> k & 1U) == 0) {
      columns.AddShifted(x, position, InstanceSubtracted((code & kNegativeBit) != 0, x.neg));
    }
    ++position;
  }
}

// Adds a constant bit to every column in which the offset has a one; a negative offset reaches
// column 63.
void PlaceOffsetBits(ColumnAccumulator& columns) {
  const uint64_t offset = columns.out_offset();
  const auto top = static_cast<int>(std::bit_width(offset));
  for (int col = 0; col < top; ++col) {
    if ((offset >> col & 1U) != 0) columns.AddConstantBit(static_cast<uint8_t>(col));
  }
}

}  // namespace

void PlaceOutputTerms(const ExpressionSet& set, TExp& total, ColumnAccumulator& columns) {
  columns.ResetSum(total);
  for (const TExp* x = set.exps; x != nullptr; x = x->next) PlaceOwnDigits(*x, columns);
}

void CountOutput(TExp& total, ColumnAccumulator& columns) {
  columns.ResolveNeg();
  columns.AddToOffset(total.bias);
  PlaceOffsetBits(columns);
  total.bias -= columns.out_offset();
  columns.CountCols(true);
}

}  // namespace ventaric
