#include <gtest/gtest.h>

#include <vector>

#include "cost/adder_counting.h"
#include "estimate/estimate_trace.h"
#include "tests/fixtures/literature_filters.h"
#include "tests/fixtures/random_filters.h"

namespace ventaric {
namespace {

// The counting reduces columns from their sizes alone unless depths are asked for; both ways
// must make the same cells and the same words.
TEST(DepthCounting, CountsTheSameCellsWithAndWithoutDepths) {
  std::vector<FilterParams> filters;
  for (const std::vector<int64_t>& coefs : testing::LiteratureFilters()) {
    filters.push_back({.coefs = coefs, .add_term = 3, .in_min = -2048, .in_max = 2047});
  }
  testing::RandomFilters random(23);
  for (int k = 0; k < 300; ++k) filters.push_back(random.Next());
  for (const FilterParams& params : filters) {
    const EstimateTrace trace = TraceEstimate(params);
    const AdderCounts sizes = CountAdders(trace.plan, trace.word, trace.registers, false);
    const AdderCounts depths = CountAdders(trace.plan, trace.word, trace.registers, true);
    ASSERT_EQ(sizes.tallies, depths.tallies);
    ASSERT_EQ(sizes.out_offset, depths.out_offset);
    ASSERT_EQ(sizes.subexpressions.size(), depths.subexpressions.size());
    for (size_t i = 0; i < sizes.subexpressions.size(); ++i) {
      EXPECT_EQ(sizes.subexpressions[i].cells, depths.subexpressions[i].cells);
      EXPECT_EQ(sizes.subexpressions[i].zero_cols, depths.subexpressions[i].zero_cols);
      EXPECT_EQ(sizes.subexpressions[i].width, depths.subexpressions[i].width);
    }
    EXPECT_EQ(sizes.output.cells, depths.output.cells);
    EXPECT_EQ(sizes.output.zero_cols, depths.output.zero_cols);
  }
}

}  // namespace
}  // namespace ventaric
