/*
 * Runs extraction on a filter, checks each subexpression's digits and polarity, then runs the
 * polarity choice and checks what changed. Extraction has to come first, since it creates the
 * subexpressions and gives them their starting polarity.
 */
#include "engine/choose_polarity.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/expression_set.h"
#include "engine/extract_common.h"
#include "tests/engine/records_text.h"

namespace ventaric {
namespace {

struct Polarity {
  // Subexpressions are numbered after the taps, so the first one of a two-tap filter has index 2.
  int32_t index;
  const char* digits;
  uint8_t neg_before;
  uint8_t neg_after;
};

void ExpectPolarities(std::vector<int64_t> coefs, const std::vector<Polarity>& expected) {
  ExpressionSet set(coefs);
  ExtractCommon(set);
  ASSERT_EQ(static_cast<size_t>(set.exp_cnt() - set.tap_cnt()), expected.size());
  for (const Polarity& p : expected) {
    const TExp& s = *set.by_index()[static_cast<size_t>(p.index)];
    EXPECT_EQ(testing::Hex(s.digits), p.digits);
    EXPECT_EQ(s.neg, p.neg_before) << p.index;
  }
  ChoosePolarity(set);
  for (const Polarity& p : expected) {
    EXPECT_EQ(set.by_index()[static_cast<size_t>(p.index)]->neg, p.neg_after) << p.index;
  }
  // Taps must keep polarity 0: only subexpressions may be inverted.
  for (int32_t tap = 0; tap < set.tap_cnt(); ++tap) {
    EXPECT_EQ(set.by_index()[static_cast<size_t>(tap)]->neg, 0);
  }
}

TEST(ChoosePolarity, LeavesFiltersWithoutSubexpressionsAlone) { ExpectPolarities({1, 1}, {}); }

// With polarity 0, 5 is +1 + 4, all added. For 7 the digits spell 1 - 8 and polarity 1 negates
// them to -1 + 8, a tie.
TEST(ChoosePolarity, KeepsThePolarityOnATieOrAMajorityAdded) {
  ExpectPolarities({5, 5}, {{2, "01 00", 0, 0}});
  ExpectPolarities({7, 7}, {{2, "42 00", 1, 1}});
}

// The digits spell 1 - 16 - 32, two subtracted terms against one added, so inverting leaves a
// single subtraction.
TEST(ChoosePolarity, InvertsWhenMostTermsAreSubtracted) {
  ExpectPolarities({-47, -47}, {{2, "40 43 00", 0, 1}});
}

// Subexpression 13 flips first, which turns its instance in 12 into a subtracted term, so 12
// flips too; 11 has one subtracted term against two added ones and keeps its polarity.
TEST(ChoosePolarity, SettlesNewestFirstSoInstancesCountWithTheirFinalPolarity) {
  ExpectPolarities({3, 0, -25, 0, 150, 256, 150, 0, -25, 0, 3},
                   {{11, "42 40 41 01", 1, 1}, {12, "00 02 00", 1, 0}, {13, "00 00", 1, 0}});
}

}  // namespace
}  // namespace ventaric
