#include "estimate/calculate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "estimate/estimate_trace.h"
#include "model/estimate_error.h"
#include "tests/fixtures/literature_filters.h"
#include "tests/fixtures/random_filters.h"

namespace ventaric {
namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

// The output adder's multiplier of every tap, dense.
std::vector<int64_t> OutputMultipliers(const EstimateTrace& trace) {
  std::vector<int64_t> mults(trace.plan.taps.size(), 0);
  for (const auto& [tap, m] : trace.counts.output.mults) {
    mults[static_cast<size_t>(tap)] = static_cast<int64_t>(m);
  }
  return mults;
}

std::vector<int64_t> PlanCoefficients(const AdderPlan& plan) {
  std::vector<int64_t> coefs;
  for (const PlanTap& tap : plan.taps) coefs.push_back(tap.coef);
  return coefs;
}

// Runs the estimate and checks that the output adder's multipliers rebuild every coefficient.
Tallies EstimateChecked(const FilterParams& params) {
  const EstimateTrace trace = TraceEstimate(params);
  EXPECT_EQ(OutputMultipliers(trace), PlanCoefficients(trace.plan));
  return trace.counts.tallies;
}

TEST(Calculate, RebuildsEveryCoefficientOfRandomFilters) {
  testing::RandomFilters filters(2026);
  for (int i = 0; i < 3000; ++i) {
    const FilterParams params = filters.Next();
    SCOPED_TRACE(i);
    const Tallies tallies = EstimateChecked(params);
    EXPECT_EQ(tallies, Calculate(params));  // the same estimate twice gives the same tallies
  }
}

TEST(Calculate, FinishesAtTheSixtyFourBitExtremes) {
  FilterParams params;
  params.in_min = -kMax;
  params.in_max = kMax;
  params.dc_gain = 0;
  for (const std::vector<int64_t>& coefs : {std::vector<int64_t>{kMax},
                                            {-kMax},
                                            {kMax, -kMax, kMax},
                                            {INT64_MIN, 1, INT64_MIN},
                                            {0x5555555555555555, 0x5555555555555555},
                                            {-0x5555555555555555, 0x2aaaaaaaaaaaaaab}}) {
    params.coefs = coefs;
    for (const auto& [lo, hi] :
         {std::pair<int64_t, int64_t>{-kMax, kMax}, {INT64_MIN, kMax}, {0, kMax}, {-kMax, -1}}) {
      params.in_min = lo;
      params.in_max = hi;
      const Tallies tallies = EstimateChecked(params);
      EXPECT_EQ(tallies.area_cnt[kInv] >= 0, true);
    }
  }
}

TEST(Calculate, RefusesFiltersBeyondThePatternBudgetBeforeMakingAnyPattern) {
  FilterParams params;
  params.coefs.assign(33, 0x55555555);  // 33 taps of 16 codes: 33 x 65519 patterns
  try {
    Calculate(params);
    ADD_FAILURE() << "the estimate did not fail";
  } catch (const FilterTooLarge& error) {
    EXPECT_STREQ(error.what(), "Filter too large to estimate");
  }
  params.coefs.assign(2000, 0);  // zeros cost nothing
  params.coefs.back() = 0x55555555;
  EXPECT_EQ(Calculate(params).area_cnt[kInv], 0);
}

TEST(Calculate, RebuildsEveryCoefficientOfTheLiteratureFilters) {
  const auto filters = testing::LiteratureFilters();
  ASSERT_EQ(filters.size(), 115U);
  FilterParams params;
  params.in_min = -32768;
  params.in_max = 32767;
  params.decim = 1;
  for (const auto& coefs : filters) {
    params.coefs = coefs;
    const Tallies tallies = EstimateChecked(params);
    EXPECT_GT(tallies.area_cnt[kFa], 0);
    const auto first = std::find_if(coefs.begin(), coefs.end(), [](int64_t c) { return c != 0; });
    const auto last = std::find_if(coefs.rbegin(), coefs.rend(), [](int64_t c) { return c != 0; });
    const auto taps = std::distance(first, last.base());
    EXPECT_EQ(tallies.area_cnt[kFf], static_cast<int32_t>(16 * (taps - 1)));
  }
}

}  // namespace
}  // namespace ventaric
