#include "cost/column_accumulator.h"

#include <gtest/gtest.h>

#include "cost/input_word.h"

namespace ventaric {
namespace {

struct SumRangeRow {
  int64_t in_min, in_max;
  int64_t mult;
  uint8_t width;
  int64_t bias_added;
};

TEST(SumRange, FindsTheWidthAndMovesConstantUpperBitsIntoTheBias) {
  const SumRangeRow rows[] = {
      {0, 255, 3, 10, 0},  // 0..765
      {0, 255, -1, 9, 0},  // -255..0 needs a sign bit
      {3, 4, 3, 3, 8},     // 9..12: bit 3 is always set
      {0, 1, 0, 0, 0},     // constant 0
      {-5, -1, 1, 3, 0},   // reduced to 3..7
  };
  for (const SumRangeRow& row : rows) {
    InputWord word = ReduceInputRange(row.in_min, row.in_max);
    if (row.in_min == 3) {  // a reduced range as it stands, not re-reduced
      word.in_lo = 3;
      word.in_hi = 4;
    }
    Tallies tallies;
    ColumnAccumulator columns(word, 1, tallies);
    AdderCount target;
    columns.ResetSum(target);
    TapMultipliers m(1);
    m.Add(0, static_cast<uint64_t>(row.mult));
    EXPECT_EQ(columns.SumRange(m, 0), row.width) << row.mult;
    EXPECT_EQ(static_cast<int64_t>(target.bias), row.bias_added) << row.mult;
  }
}

TEST(SumRange, CapsTheWidthOfHugeRangesAtSixtyTwo) {
  InputWord word = ReduceInputRange(0, INT64_MAX);
  Tallies tallies;
  ColumnAccumulator columns(word, 2, tallies);
  AdderCount target;
  columns.ResetSum(target);
  TapMultipliers m(2);
  m.Add(0, 1);
  EXPECT_EQ(columns.SumRange(m, 0), 62);
  m.Add(1, static_cast<uint64_t>(-3));
  // x0 - 3 x1 spans more than 2^64 over this range; the span wraps and reads as empty.
  EXPECT_EQ(columns.SumRange(m, 0), 0);
}

}  // namespace
}  // namespace ventaric
