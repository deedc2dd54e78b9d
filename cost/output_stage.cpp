#include "cost/output_stage.h"

#include <bit>

#include "cost/place_term.h"

namespace ventaric {

namespace {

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

void PlaceOutputTerms(const AdderPlan& plan, const std::vector<AdderCount>& counted,
                      AdderCount& total, ColumnAccumulator& columns) {
  columns.ResetSum(total);
  for (const PlanTerm& term : plan.output_terms) PlaceTerm(term, plan.tap_cnt(), counted, columns);
}

void CountOutput(AdderCount& total, ColumnAccumulator& columns) {
  columns.ResolveNeg();
  columns.AddToOffset(total.bias);
  PlaceOffsetBits(columns);
  total.bias -= columns.out_offset();
  columns.CountCols(true);
}

}  // namespace ventaric
