#include "cost/sum_range.h"

#include <gtest/gtest.h>

#include "cost/input_word.h"

namespace ventaric {
namespace {

struct RangeRow {
  int64_t lo, hi;  ///< the reduced sample range
  int64_t mult;
  SumRules rules;
  uint8_t width;
  int64_t upper;
  bool changes_sign;
};

TEST(SumRange, FindsTheWidthAndTheConstantUpperBits) {
  constexpr SumRules kDoc = SumRules::kDocumented;
  constexpr SumRules kExact = SumRules::kExact;
  const RangeRow rows[] = {
      {0, 255, 3, kDoc, 10, 0, false},    // 0..765
      {0, 255, 3, kExact, 10, 0, false},  //
      {0, 255, -1, kDoc, 9, 0, true},     // -255..0 needs a sign bit
      {0, 255, -1, kExact, 9, 0, true},   //
      {3, 4, 3, kDoc, 3, 8, false},       // 9..12: bit 3 is always set
      {3, 4, 3, kExact, 3, 8, false},     //
      {0, 1, 0, kDoc, 0, 0, false},       // constant 0
      {0, 1, -1, kDoc, 0, 0, true},       // -1..0: the documented span is 0
      {0, 1, -1, kExact, 1, 0, true},     // the circuit keeps its sign bit
      {3, 4, -3, kDoc, 2, -12, false},    // -12..-9: upper bits all ones
  };
  for (const RangeRow& row : rows) {
    SCOPED_TRACE(testing::Message() << row.mult << (row.rules == kDoc ? " documented" : " exact")
                                    << " over " << row.lo << ".." << row.hi);
    MultTotals m;
    m.Add(static_cast<uint64_t>(row.mult));
    const SumRange range = RangeOf(row.rules, m, 0, row.lo, row.hi);
    EXPECT_EQ(range.width, row.width);
    EXPECT_EQ(static_cast<int64_t>(range.upper), row.upper);
    EXPECT_EQ(range.changes_sign, row.changes_sign);
    EXPECT_TRUE(range.fits);
  }
}

TEST(SumRange, HugeRangesStopAtSixtyTwoBitsOrWrapUnlessExact) {
  const InputWord word = ReduceInputRange(0, INT64_MAX);
  MultTotals m;
  m.Add(1);
  EXPECT_EQ(RangeOf(SumRules::kDocumented, m, 0, word.in_lo, word.in_hi).width, 62);
  EXPECT_FALSE(RangeOf(SumRules::kExact, m, 0, word.in_lo, word.in_hi).fits);
  m.Add(static_cast<uint64_t>(-3));
  // x0 - 3 x1 spans more than 2^64 over this range; the span wraps and reads as empty.
  const SumRange wrapped = RangeOf(SumRules::kDocumented, m, 0, word.in_lo, word.in_hi);
  EXPECT_EQ(wrapped.width, 0);
  EXPECT_FALSE(wrapped.fits);
  EXPECT_FALSE(RangeOf(SumRules::kExact, m, 0, word.in_lo, word.in_hi).fits);
}

}  // namespace
}  // namespace ventaric
