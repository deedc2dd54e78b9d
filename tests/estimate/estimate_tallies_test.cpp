/*
 * Checks the cell counts Calculate returns, in the order inverters, half adders, full adders,
 * flip-flops. A table row becomes FilterParams through ParamsOf, and Describe prints the same row
 * when a count differs. The later tests start from the shared DefaultFilter and vary its
 * decimation or DC gain.
 */
#include <gtest/gtest.h>

#include <vector>

#include "estimate/calculate.h"
#include "tests/fixtures/default_filter.h"

namespace ventaric {
namespace {

struct TallyRow {
  std::vector<int64_t> coefs;
  int64_t in_min = 0;
  int64_t in_max = 255;
  int64_t add_term = 0;
  CellCounts cells;
};

FilterParams ParamsOf(const TallyRow& row) {
  FilterParams params;
  params.coefs = row.coefs;
  params.in_min = row.in_min;
  params.in_max = row.in_max;
  params.add_term = row.add_term;
  params.dc_gain = 0;
  // Without decimation the area and power counts agree, so a row can hold one set of cells for
  // both.
  params.decim = 1;
  return params;
}

std::string Describe(const TallyRow& row) {
  std::string text;
  for (int64_t c : row.coefs) text += std::to_string(c) + ",";
  return text + " range " + std::to_string(row.in_min) + ".." + std::to_string(row.in_max) +
         " add " + std::to_string(row.add_term);
}

// For {3} on 8 bits, x + 2x passes bit 0 through, then takes a half adder at bit 1, full adders at
// bits 2 to 7 and a half adder at bit 8: {0, 2, 6, 0}.
TEST(EstimateTallies, CountTheCellsOfTheOutputAdder) {
  const TallyRow rows[] = {
      {{3}, 0, 255, 0, {0, 2, 6, 0}},
      {{5}, 0, 255, 0, {0, 3, 5, 0}},
      {{-1}, 0, 255, 0, {10, 7, 0, 0}},
      {{7}, 0, 255, 0, {12, 3, 7, 0}},
      {{1}, 0, 1, 1, {1, 0, 0, 0}},
      {{1}, 0, 1, -1, {0, 0, 0, 0}},
      {{-3}, 0, 1, 0, {4, 1, 0, 0}},
      {{1}, -128, 127, 0, {2, 0, 0, 0}},
      {{1, 1}, 0, 255, 0, {0, 1, 7, 8}},
      {{1, 2, 1}, 0, 255, 0, {0, 2, 14, 16}},
      {{1}, 16, 31, 0, {0, 0, 0, 0}},
      {{1}, -5, -1, 0, {0, 0, 0, 0}},
      {{1}, 5, 5, 0, {0, 0, 0, 0}},
      {{3LL << 40}, 0, 255, 0, {0, 2, 6, 0}},
      {{0, 0, 3, 0}, 0, 255, 0, {0, 2, 6, 0}},
      {{}, 0, 255, 0, {0, 0, 0, 0}},
      {{0, 0, 0}, -128, 127, 0, {1, 0, 0, 0}},
  };
  for (const TallyRow& row : rows) {
    const Tallies tallies = Calculate(ParamsOf(row));
    EXPECT_EQ(tallies.area_cnt, row.cells) << Describe(row);
    EXPECT_EQ(tallies.power_cnt, row.cells) << Describe(row);
  }
}

// {5, 5} is s = x0 + x1 (1 half, 7 full adders), then s + 4s (3 half, 6 full), plus 8 flip-flops
// for the delayed sample: {0, 4, 13, 8}.
TEST(EstimateTallies, CountEachSharedAdderOnce) {
  const TallyRow rows[] = {
      {{5, 5}, 0, 255, 0, {0, 4, 13, 8}},
      {{5, 10}, 0, 255, 0, {0, 5, 13, 8}},
  };
  for (const TallyRow& row : rows) {
    EXPECT_EQ(Calculate(ParamsOf(row)).area_cnt, row.cells) << Describe(row);
  }
}

using testing::DefaultFilter;

TEST(Calculate, EstimatesTheDefaultFilter) {
  FilterParams params = DefaultFilter();
  Tallies tallies = Calculate(params);
  EXPECT_EQ(tallies.area_cnt, (CellCounts{11, 11, 13, 12}));
  // Power exceeds area by one flip-flop: 11 delay bits clocked once and one decimator bit clocked
  // twice per output make 13.
  EXPECT_EQ(tallies.power_cnt, (CellCounts{11, 11, 13, 13}));
  params.decim = 1;
  tallies = Calculate(params);
  EXPECT_EQ(tallies.area_cnt, (CellCounts{11, 11, 13, 10}));
  EXPECT_EQ(tallies.power_cnt, (CellCounts{11, 11, 13, 10}));
}

TEST(Calculate, AbandonsTheEstimateWhenTheDcTermDoesNotFit) {
  FilterParams params = DefaultFilter();
  // 1e19 is above the int64_t maximum of about 9.22e18.
  params.dc_gain = 1e19;
  try {
    Calculate(params);
    ADD_FAILURE() << "the estimate did not fail";
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "Invalid floating point operation");
  }
}

}  // namespace
}  // namespace ventaric
