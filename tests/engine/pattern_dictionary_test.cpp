#include "engine/pattern_dictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/encode_digits.h"
#include "engine/pattern_string.h"
#include "engine/recode_taps.h"
#include "tests/engine/records_text.h"

namespace ventaric {
namespace {

using testing::Binary;
using testing::Hex;
using testing::Occurrences;

// "mask:pattern" for every pattern of one coefficient, in the order they are built.
std::vector<std::string> PatternsOf(int64_t c) {
  std::vector<std::string> patterns;
  ForEachPattern(EncodeDigits(c), [&](uint64_t mask, const PatternKey& key) {
    patterns.push_back(Binary(mask) + ":" + Hex(key.codes));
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
  ExpressionSet set;
  RecodeTaps(set, EncodeTaps(coefs));
  std::vector<Row> rows;
  for (const TExp* record : set.patterns.InOrder()) {
    rows.push_back({Hex(record->digits), record->count, Occurrences(*record)});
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
  ForEachPattern(alternating, [&](uint64_t mask, const PatternKey&) {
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
