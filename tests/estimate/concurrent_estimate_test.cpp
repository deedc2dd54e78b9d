#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <thread>
#include <vector>

#include "engine/large_block.h"
#include "estimate/estimate_trace.h"
#include "tests/fixtures/literature_filters.h"
#include "tests/fixtures/random_filters.h"

namespace ventaric {
namespace {

/// Filters of every size: the literature, random ones, and one long enough that its arrays come
/// from large blocks, which each thread keeps for its next estimate.
std::vector<FilterParams> Filters() {
  std::vector<FilterParams> filters;
  for (const std::vector<int64_t>& coefs : testing::LiteratureFilters()) {
    filters.push_back({.coefs = coefs, .in_min = -32768, .in_max = 32767});
  }
  testing::RandomFilters random(17);
  for (int k = 0; k < 40; ++k) filters.push_back(random.Next());
  std::mt19937_64 bits(5);
  FilterParams large{.coefs = {}, .in_min = -32768, .in_max = 32767};
  for (int k = 0; k < 1023; ++k) large.coefs.push_back(static_cast<int16_t>(bits()));
  filters.push_back(large);
  return filters;
}

std::vector<AdderCounts> EstimateAll(const std::vector<FilterParams>& filters) {
  KeepFreedLargeBlocks(size_t{64} << 20);
  std::vector<AdderCounts> counts;
  for (const FilterParams& params : filters) counts.push_back(TraceEstimate(params).counts);
  KeepFreedLargeBlocks(0);
  return counts;
}

// The core keeps nothing between estimates that two threads could share: estimates running at
// once on two threads give what they give one after the other.
TEST(ConcurrentEstimates, TwoThreadsGiveWhatOneAfterTheOtherGives) {
  const std::vector<FilterParams> filters = Filters();
  const std::vector<FilterParams> reversed(filters.rbegin(), filters.rend());
  const std::vector<AdderCounts> expected = EstimateAll(filters);
  std::vector<AdderCounts> forward_counts;
  std::vector<AdderCounts> reversed_counts;
  std::thread forward([&] { forward_counts = EstimateAll(filters); });
  std::thread backward([&] { reversed_counts = EstimateAll(reversed); });
  forward.join();
  backward.join();
  ASSERT_EQ(forward_counts.size(), filters.size());
  ASSERT_EQ(reversed_counts.size(), filters.size());
  for (size_t k = 0; k < filters.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(forward_counts[k].tallies, expected[k].tallies);
    EXPECT_EQ(reversed_counts[filters.size() - 1 - k].tallies, expected[k].tallies);
  }
}

}  // namespace
}  // namespace ventaric
