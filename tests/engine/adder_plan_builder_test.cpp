/*
 * Compares plans built from coefficient lists with expected term lists, each term being a source,
 * a shift and a subtract flag. Sources below the tap count are taps and later ones subexpressions,
 * so an expected list can be checked by multiplying it out.
 */
#include "engine/adder_plan_builder.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/fixtures/default_plan.h"

namespace ventaric {
namespace {

TEST(AdderPlan, DescribesTheDefaultFilter) {
  const AdderPlan expected = testing::DefaultFilterPlan();
  const AdderPlan plan = BuildAdderPlan({3, 0, -25, 0, 150, 256, 150, 0, -25, 0, 3});
  EXPECT_EQ(plan.taps, expected.taps);
  ASSERT_EQ(plan.subexpressions.size(), expected.subexpressions.size());
  for (size_t i = 0; i < expected.subexpressions.size(); ++i) {
    EXPECT_EQ(plan.subexpressions[i], expected.subexpressions[i]) << "subexpression " << i;
  }
  EXPECT_EQ(plan.output_terms, expected.output_terms);
}

struct PlanRow {
  const char* name;
  std::vector<int64_t> taps;
  std::vector<PlanTerm> output_terms;
};

// No pattern of two or more digits repeats in these filters, so each digit reaches the output
// directly: 7 is 8 - 1, tap 0 subtracted unshifted and added shifted by 3.
TEST(AdderPlan, PlacesEveryUncoveredDigitOfTheOutput) {
  const PlanRow rows[] = {
      {"3", {3}, {{0, 0, false}, {0, 1, false}}},
      {"-1", {-1}, {{0, 0, true}}},
      {"7", {7}, {{0, 0, true}, {0, 3, false}}},
      {"1, 0, 2", {1, 0, 2}, {{2, 1, false}, {0, 0, false}}},
      {"none", {}, {}},
  };
  for (const PlanRow& row : rows) {
    const AdderPlan plan = BuildAdderPlan(row.taps);
    EXPECT_TRUE(plan.subexpressions.empty()) << row.name;
    EXPECT_EQ(plan.output_terms, row.output_terms) << row.name;
  }
}

// With s = -x1 - x0 as source 2, the output -s + 16s + 32s = 47s equals -47(x0 + x1).
TEST(AdderPlan, GivesEachSubexpressionTheValueItStandsFor) {
  const AdderPlan plan = BuildAdderPlan({-47, -47});
  ASSERT_EQ(plan.subexpressions.size(), 1U);
  const PlanSubexpression& s = plan.subexpressions[0];
  EXPECT_EQ(s.neg, 1);
  EXPECT_EQ(s.value, 47);
  EXPECT_EQ(s.terms, (std::vector<PlanTerm>{{1, 0, true}, {0, 0, true}}));
  EXPECT_EQ(plan.output_terms, (std::vector<PlanTerm>{{2, 0, true}, {2, 4, false}, {2, 5, false}}));
}

}  // namespace
}  // namespace ventaric
