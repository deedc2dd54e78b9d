#include <gtest/gtest.h>

#include <vector>

#include "cost/adder_counting.h"
#include "estimate/estimate_trace.h"
#include "model/estimate_error.h"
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
    for (const FilterForm form : {FilterForm::kDirect, FilterForm::kTransposed}) {
      EstimateTrace trace;
      try {
        trace = TraceEstimate(params, form);
      } catch (const SumTooWide&) {
        continue;  // the transposed form refuses sums beyond 62 bits
      }
      const AdderCounts sizes = CountAdders(trace.graph, trace.word, CountingOf(trace, false));
      const AdderCounts depths = CountAdders(trace.graph, trace.word, CountingOf(trace, true));
      ASSERT_EQ(sizes.tallies, depths.tallies);
      ASSERT_EQ(sizes.out_offset, depths.out_offset);
      ASSERT_EQ(sizes.sums.size(), depths.sums.size());
      for (size_t i = 0; i < sizes.sums.size(); ++i) {
        EXPECT_EQ(sizes.sums[i].cells, depths.sums[i].cells);
        EXPECT_EQ(sizes.sums[i].zero_cols, depths.sums[i].zero_cols);
        EXPECT_EQ(sizes.sums[i].width, depths.sums[i].width);
      }
    }
  }
}

}  // namespace
}  // namespace ventaric
