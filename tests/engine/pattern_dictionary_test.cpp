#include "engine/pattern_dictionary.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/encode_digits.h"
#include "engine/expression_set.h"
#include "engine/pattern_key.h"
#include "engine/pattern_walker.h"
#include "tests/engine/literal_extraction.h"
#include "tests/engine/records_text.h"

namespace ventaric {
namespace {

using testing::Binary;
using testing::Hex;
using testing::Occurrences;

// "mask:pattern" for every pattern of one coefficient, in the order they are built.
std::vector<std::string> PatternsOf(int64_t c) {
  std::vector<std::string> patterns;
  PatternWalker().ForEach(EncodeDigits(c), [&](uint64_t mask, PatternKey key, size_t codes) {
    EXPECT_EQ(KeyCodes(key), codes) << Binary(mask);
    patterns.push_back(Binary(mask) + ":" + Hex(UnpackPattern(key)));
  });
  return patterns;
}

struct Row {
  std::string pattern;
  int32_t count;
  std::string occurrences;
};

// The dictionary after the taps of `coefs`, in dictionary order.
std::vector<Row> DictionaryAfterTaps(std::vector<int64_t> coefs) {
  ExpressionSet set(coefs);
  std::vector<Row> rows;
  for (const PatternView& record : set.patterns().InOrder()) {
    rows.push_back({Hex(record.pattern), record.count, Occurrences(record.instances)});
  }
  return rows;
}

void ExpectDictionary(const std::vector<Row>& actual, const std::vector<Row>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actual[i].pattern, expected[i].pattern) << "record " << i;
    EXPECT_EQ(actual[i].count, expected[i].count) << expected[i].pattern;
    if (!expected[i].occurrences.empty()) {
      EXPECT_EQ(actual[i].occurrences, expected[i].occurrences) << expected[i].pattern;
    }
  }
}

TEST(PatternString, BuildsThePatternsOfSingleExpressionsInMaskOrder) {
  EXPECT_EQ(PatternsOf(0), std::vector<std::string>{});
  EXPECT_EQ(PatternsOf(256), std::vector<std::string>{});
  EXPECT_EQ(PatternsOf(3), std::vector<std::string>{"11:00"});
  EXPECT_EQ(PatternsOf(-25), (std::vector<std::string>{"11:02", "101:03", "110:00", "111:00 02"}));
  EXPECT_EQ(PatternsOf(150),
            (std::vector<std::string>{"11:41", "101:42", "110:00", "111:40 41", "1001:45",
                                      "1010:03", "1011:43 41", "1100:02", "1101:42 42",
                                      "1110:02 00", "1111:42 40 41"}));
}

TEST(PatternString, EnumeratesEveryMaskUpToSixteenCodesAndBoundsLongerStrings) {
  struct BoundRow {
    size_t codes;
    int max_picked;
  };
  for (const BoundRow& row : {BoundRow{2, 2}, BoundRow{9, 9}, BoundRow{16, 16}, BoundRow{17, 8},
                              BoundRow{20, 6}, BoundRow{32, 4}, BoundRow{33, 4}}) {
    EXPECT_EQ(MaxPickedDigits(row.codes), row.max_picked) << row.codes;
  }

  for (const auto& [codes, count] : {std::pair<size_t, uint64_t>{0, 0},
                                     {1, 0},
                                     {2, 1},
                                     {3, 4},
                                     {16, 65519},
                                     {17, 65518},
                                     {33, 46904}}) {
    EXPECT_EQ(PatternCount(codes), count) << codes;
  }

  const DigitString alternating = EncodeDigits(0x5555555555555555);  // 32 codes
  uint64_t visited = 0;
  uint64_t previous = 0;
  bool ascending = true;
  PatternWalker().ForEach(alternating, [&](uint64_t mask, PatternKey, size_t) {
    ascending = ascending && mask > previous;
    previous = mask;
    EXPECT_GE(__builtin_popcountll(mask), 2);
    EXPECT_LE(__builtin_popcountll(mask), 4);
    ++visited;
  });
  EXPECT_TRUE(ascending);
  EXPECT_EQ(visited, 496U + 4960U + 35960U);  // C(32,2) + C(32,3) + C(32,4)
  EXPECT_LE(visited, kMaskBudget);
}

// The index of each length is sized for at most this many keys, so it must never count fewer
// than the strings can spell: every value of 12 bits (top digit at most at bit 11) stays within
// it.
TEST(PatternWalker, DistinctPatternStringsBoundTheKeysOfEveryLength) {
  EXPECT_EQ(DistinctPatternStrings(1, 5), 10U);  // gaps 0 to 4, either sign
  EXPECT_EQ(DistinctPatternStrings(3, 2), 0U);
  EXPECT_EQ(DistinctPatternStrings(15, 64), 5227118587501608960U);  // C(64,15) * 2^15, no overflow
  std::array<std::set<PatternKey>, kMaxPatternCodes + 1> keys;
  PatternWalker walker;
  for (int64_t c = -2048; c < 2048; ++c) {
    walker.ForEach(EncodeDigits(c),
                   [&](uint64_t, PatternKey key, size_t codes) { keys[codes].insert(key); });
  }
  for (size_t codes = 1; codes <= kMaxPatternCodes; ++codes) {
    EXPECT_LE(keys[codes].size(), DistinctPatternStrings(codes, 11)) << codes;
  }
  EXPECT_GT(keys[1].size(), 0U);
}

// Keys are built from the key of a smaller mask (up to 16 codes) or digit by digit (longer
// strings); both must give the string that the code-by-code rule gives, for every mask, also
// when one walker goes from a longer string to a shorter one and back.
TEST(PatternWalker, PacksThePatternOfTheCodeByCodeRuleForEveryMask) {
  const int64_t coefs[] = {3,
                           -25,
                           150,
                           0x5555,
                           0x2d5aa5b3,
                           0x55555555,  // 16 codes: the longest fully enumerated string
                           -0x2aaaaaab,
                           0x155555555,  // 17 codes: the shortest bounded one
                           0x5555555555555555,
                           -0x1234567890abcdef,
                           0x5555,
                           0x7fffffffffffffff,
                           INT64_MIN};
  PatternWalker walker;
  for (const int64_t c : coefs) {
    const DigitString digits = EncodeDigits(c);
    uint64_t visited = 0;
    uint64_t mismatches = 0;
    std::string first_mismatch;
    walker.ForEach(digits, [&](uint64_t mask, PatternKey key, size_t codes) {
      ++visited;
      const std::string expected = Hex(testing::LiteralPattern(digits, mask));
      const std::string actual = Hex(UnpackPattern(key));
      if (actual == expected && KeyCodes(key) == codes) return;
      if (mismatches++ == 0) first_mismatch = Binary(mask) + ": " + actual + " / " + expected;
    });
    EXPECT_EQ(visited, PatternCount(digits.size())) << c;
    EXPECT_EQ(mismatches, 0U) << c << " first " << first_mismatch;
  }
}

TEST(PatternDictionary, KeepsOnlyTheFirstOfOverlappingInstancesInOneExpression) {
  ExpectDictionary(DictionaryAfterTaps({21}),
                   {{"01 01", 1, "(0, 111)"}, {"01", 1, "(0, 11)"}, {"03", 1, "(0, 101)"}});
}

TEST(PatternDictionary, CountsDisjointInstancesInOneExpression) {
  ExpectDictionary(DictionaryAfterTaps({45}), {{"40 42 00", 1, ""},
                                               {"42 00", 1, ""},
                                               {"43 00", 1, ""},
                                               {"40 43", 1, ""},
                                               {"40 42", 1, ""},
                                               {"00", 2, "(0, 1100), (0, 11)"},
                                               {"43", 2, "(0, 1010), (0, 101)"},
                                               {"42", 1, ""},
                                               {"44", 1, ""}});
}

TEST(PatternDictionary, OrdersTheDefaultFilterLongestFirstThenByCreation) {
  ExpectDictionary(DictionaryAfterTaps({3, 0, -25, 0, 150, 256, 150, 0, -25, 0, 3}),
                   {{"42 40 41", 2, "(6, 1111), (4, 1111)"},
                    {"00 02", 2, "(8, 111), (2, 111)"},
                    {"40 41", 2, "(6, 111), (4, 111)"},
                    {"43 41", 2, "(6, 1011), (4, 1011)"},
                    {"42 42", 2, "(6, 1101), (4, 1101)"},
                    {"02 00", 2, "(6, 1110), (4, 1110)"},
                    {"00", 6, "(10, 11), (8, 110), (6, 110), (4, 110), (2, 110), (0, 11)"},
                    {"02", 4, "(8, 11), (6, 1100), (4, 1100), (2, 11)"},
                    {"03", 4, "(8, 101), (6, 1010), (4, 1010), (2, 101)"},
                    {"41", 2, "(6, 11), (4, 11)"},
                    {"42", 2, "(6, 101), (4, 101)"},
                    {"45", 2, "(6, 1001), (4, 1001)"}});
}

}  // namespace
}  // namespace ventaric
