#include "cost/adder_counting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "estimate/direct_form.h"
#include "tests/fixtures/default_plan.h"

namespace ventaric {
namespace {

InputWord DefaultInputWord() {
  FilterParams params;
  params.in_min = 0;
  params.in_max = 1;
  params.dc_gain = -0.5;
  return FixInputWord(params, 512);
}

std::vector<std::pair<int32_t, int64_t>> SignedMults(const AdderCount& count) {
  std::vector<std::pair<int32_t, int64_t>> mults;
  for (const auto& [tap, m] : count.mults.own) mults.emplace_back(tap, static_cast<int64_t>(m));
  std::sort(mults.begin(), mults.end());
  return mults;
}

struct Adder {
  const char* name;
  std::vector<std::pair<int32_t, int64_t>> mults;
  int64_t bias;
  uint64_t zero_cols;
  uint8_t width;
  CellCounts cells;
};

void ExpectAdder(const AdderCount& actual, const Adder& expected) {
  EXPECT_EQ(SignedMults(actual), expected.mults) << expected.name;
  EXPECT_EQ(static_cast<int64_t>(actual.bias), expected.bias) << expected.name;
  EXPECT_EQ(actual.zero_cols, expected.zero_cols) << expected.name;
  EXPECT_EQ(actual.width, expected.width) << expected.name;
  EXPECT_EQ(actual.cells, expected.cells) << expected.name;
}

AdderCounts CountDirect(const AdderPlan& plan, const InputWord& word, int64_t decim,
                        bool track_depth = false) {
  return CountAdders(DirectFormGraph(plan, word, decim), word,
                     {SumRules::kDocumented, track_depth, nullptr});
}

TEST(AdderCounting, LeavesEachSubexpressionOutputForItsLaterUses) {
  const InputWord word = DefaultInputWord();
  const AdderCounts counts = CountDirect(testing::DefaultFilterPlan(), word, 1);
  const Adder expected[] = {
      {"11", {{4, 1}, {6, 1}}, 0, ~uint64_t{0b11}, 2, {0, 1, 0, 0}},
      {"12", {{2, -1}, {8, -1}}, -3, ~uint64_t{0b11}, 2, {2, 1, 0, 0}},
      {"13",
       {{0, 1}, {2, -8}, {4, 8}, {6, 8}, {8, -8}, {10, 1}},
       -24,
       ~uint64_t{0b111111} | 0b100,
       6,
       {0, 2, 1, 0}},
  };
  ASSERT_EQ(counts.sums.size(), 4U);  // the subexpressions, then the output
  for (size_t i = 0; i < 3; ++i) ExpectAdder(counts.sums[i], expected[i]);
}

TEST(AdderCounting, CountsTheOutputAdderOnTopOfTheRegisters) {
  const InputWord word = DefaultInputWord();
  const AdderCounts counts = CountDirect(testing::DefaultFilterPlan(), word, 2);
  EXPECT_EQ(counts.output().cells, (CellCounts{9, 7, 12, 0}));
  EXPECT_EQ(counts.output().width, 10);
  EXPECT_EQ(counts.tallies.area_cnt, (CellCounts{11, 11, 13, 12}));
  EXPECT_EQ(counts.tallies.power_cnt, (CellCounts{11, 11, 13, 13}));
}

// Cell depth: every cell takes the bits of its column that arrive first.
TEST(AdderCounting, TracksHowManyCellsDeepEachOutputBitIs) {
  FilterParams params;
  params.in_max = 255;
  const InputWord word = FixInputWord(params, 3);
  AdderPlan plan;
  plan.taps = {{3, {0x00, 0x00}}};
  plan.output_terms = {{0, 0, false}, {0, 1, false}};
  const AdderCounts counts = CountDirect(plan, word, 1, true);
  // x + 2x: column 0 holds one bit, columns 1 to 7 two bits and a carry from column 2 on, so the
  // carry ripples: column k's bit is k cells deep, and column 9 is column 8's carry.
  EXPECT_EQ(counts.output().col_depth, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 8}));
  EXPECT_EQ(counts.output().CellDepth(), 8U);
}

}  // namespace
}  // namespace ventaric
