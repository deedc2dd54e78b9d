#include "cost/input_word.h"

#include <gtest/gtest.h>

#include <limits>

#include "cost/register_tallies.h"
#include "estimate/direct_form.h"
#include "model/estimate_error.h"

namespace ventaric {
namespace {

TEST(RoundDcTerm, RoundsHalfwayProductsToEven) {
  struct Row {
    int64_t coef_sum;
    double gain;
    int64_t expected;
  };
  const Row rows[] = {{1, 0.5, 0},
                      {3, 0.5, 2},
                      {5, 0.5, 2},
                      {-3, 0.5, -2},
                      {7, 0.1, 1},
                      {512, -0.5, -256},
                      {0, 1e300, 0},
                      {-1, 0x1p63, INT64_MIN},
                      {3, 0x1p61, int64_t{3} << 61}};
  for (const Row& row : rows) {
    EXPECT_EQ(RoundDcTerm(static_cast<uint64_t>(row.coef_sum), row.gain), row.expected)
        << row.coef_sum << " x " << row.gain;
  }
}

TEST(RoundDcTerm, FailsWhenTheTermDoesNotFitInSixtyFourBits) {
  const double inf = std::numeric_limits<double>::infinity();
  for (const auto& [coef_sum, gain] :
       {std::pair<int64_t, double>{1, 1e19}, {1, 0x1p63}, {-2, 0x1p63}, {0, inf}, {1, -inf}}) {
    try {
      RoundDcTerm(static_cast<uint64_t>(coef_sum), gain);
      ADD_FAILURE() << coef_sum << " x " << gain << " did not fail";
    } catch (const InvalidFloatingPointOperation& error) {
      EXPECT_STREQ(error.what(), "Invalid floating point operation");
    }
  }
}

TEST(ReduceInputRange, KeepsOnlyTheBitsThatChange) {
  struct Row {
    int64_t in_min, in_max;
    int64_t lo, hi, base;
    uint8_t width;
    bool signed_input;
  };
  const Row rows[] = {
      {0, 1, 0, 1, 0, 1, false},     {-128, 127, 0, 255, -128, 8, true},
      {-1, 0, 0, 1, -1, 1, true},    {255, 0, 0, 255, 0, 8, false},
      {0, 255, 0, 255, 0, 8, false}, {-5, -1, 3, 7, -8, 3, false},
      {16, 31, 0, 15, 16, 4, false}, {5, 6, 1, 2, 4, 2, false},
      {5, 5, 0, 0, 5, 0, false},     {-3, 100, 125, 228, -128, 8, true},
  };
  for (const Row& row : rows) {
    const InputWord word = ReduceInputRange(row.in_min, row.in_max);
    EXPECT_EQ(word.in_lo, row.lo) << row.in_min << ".." << row.in_max;
    EXPECT_EQ(word.in_hi, row.hi) << row.in_min << ".." << row.in_max;
    EXPECT_EQ(word.in_base, row.base) << row.in_min << ".." << row.in_max;
    EXPECT_EQ(word.in_width, row.width) << row.in_min << ".." << row.in_max;
    EXPECT_EQ(word.signed_input, row.signed_input) << row.in_min << ".." << row.in_max;
  }
}

TEST(ReduceInputRange, CapsTheWidthAtTheSixtyFourBitLimits) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  for (const auto& [lo, hi] : {std::pair<int64_t, int64_t>{-kMax, kMax},
                               {INT64_MIN, kMax},
                               {-(int64_t{1} << 62), 0},
                               {0, kMax},
                               {INT64_MIN, -1}}) {
    EXPECT_EQ(ReduceInputRange(lo, hi).in_width, 62) << lo << ".." << hi;
  }
  // The largest signed range that still fits keeps its full width.
  const InputWord widest = ReduceInputRange(-(int64_t{1} << 61), (int64_t{1} << 61) - 1);
  EXPECT_EQ(widest.in_width, 62);
  EXPECT_EQ(widest.in_base, -(int64_t{1} << 61));
}

TEST(FixInputWord, MovesTheCommonPartOfTheInputIntoTheOffset) {
  FilterParams params;
  params.add_term = 7;
  params.dc_gain = -0.5;
  params.in_min = 5;
  params.in_max = 5;
  const InputWord word = FixInputWord(params, 512);
  EXPECT_EQ(static_cast<int64_t>(word.out_offset), 7 - 256 + 5 * 512);

  params.in_min = -128;
  params.in_max = 127;
  EXPECT_EQ(static_cast<int64_t>(FixInputWord(params, 512).out_offset), 7 - 256 - 128 * 512);
}

// The direct form's registers: the delay line and the decimator, whose words a tap does not read
// still count (the last row: 2^32 - 1 decimator words of one bit).
TEST(RegisterTallies, CountsTheDelayLineAndTheDecimator) {
  struct Row {
    int64_t in_min, in_max;
    int32_t tap_cnt;
    int64_t decim;
    CellCounts area, power;
  };
  const Row rows[] = {
      {0, 1, 11, 2, {0, 0, 0, 12}, {0, 0, 0, 13}},
      {0, 1, 11, 1, {0, 0, 0, 10}, {0, 0, 0, 10}},
      {0, 255, 2, 1, {0, 0, 0, 8}, {0, 0, 0, 8}},
      {0, 255, 2, 2, {0, 0, 0, 24}, {0, 0, 0, 32}},
      {0, 255, 2, 3, {0, 0, 0, 32}, {0, 0, 0, 64}},
      {-128, 127, 0, 2, {1, 0, 0, 0}, {1, 0, 0, 0}},
      {5, 5, 4, 3, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {0, 1, 2, int64_t{1} << 32, {0, 0, 0, 1}, {0, 0, 0, 2}},  // counts wrap modulo 2^32
  };
  for (const Row& row : rows) {
    AdderPlan plan;
    plan.taps.resize(static_cast<size_t>(row.tap_cnt));
    const Tallies tallies =
        RegisterTallies(DirectFormGraph(plan, ReduceInputRange(row.in_min, row.in_max), row.decim));
    EXPECT_EQ(tallies.area_cnt, row.area) << row.tap_cnt << " taps, decim " << row.decim;
    EXPECT_EQ(tallies.power_cnt, row.power) << row.tap_cnt << " taps, decim " << row.decim;
  }
}

}  // namespace
}  // namespace ventaric
