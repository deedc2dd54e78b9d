/*
 * Checks the extraction of common digit patterns, first step by step against hand-worked traces,
 * then as a whole against a plain list implementation. A step drops records that occur too rarely,
 * turns the chosen pattern into a new subexpression and marks the digits its instances cover. The
 * trace compares the dictionary before and after a step to see what was dropped. The random tests
 * render both results in one text form, so the order of instances has to agree as well as the
 * digits.
 */
#include "engine/extract_common.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/encode_digits.h"
#include "engine/expression_set.h"
#include "engine/lowest_digit.h"
#include "tests/engine/literal_extraction.h"
#include "tests/engine/records_text.h"

namespace ventaric {
namespace {

using testing::Binary;
using testing::Hex;

// "(expression, mask, shift, sign)" for every instance of s, newest first.
std::string Instances(const TExp& s) {
  std::string text;
  for (const TOcc* o = s.occs; o != nullptr; o = o->next) {
    // The shift is the position of the lowest digit the mask covers; the sign printed below also
    // takes in the polarity of the holding expression.
    const LowestDigit lowest = LowestCoveredDigit(o->exp->digits, o->mask);
    if (!text.empty()) text += ", ";
    text += "(" + std::to_string(o->exp->index) + ", " + Binary(o->mask) + ", " +
            std::to_string(lowest.shift) + ", " +
            (EffectiveSignNegative(*o->exp, o->mask) ? "-" : "+") + ")";
  }
  return text;
}

// What one extraction step did, in printable form; the defaults describe a step that chose
// nothing.
struct Iteration {
  std::vector<std::string> dropped;  // patterns of the records the choice dropped, in order
  std::string chosen;                // digits of the new subexpression; empty when none
  int32_t count = 0;
  std::string instances;
  uint8_t neg = 0;
};

class ExtractionTrace {
 public:
  explicit ExtractionTrace(const std::vector<int64_t>& coefs) : set_(coefs) {}

  Iteration Next() {
    // The records must be listed before the step, because their patterns are needed for the report
    // after they have left the dictionary.
    const std::vector<PatternView> before = set_.patterns().InOrder();
    const int32_t exp_cnt = set_.exp_cnt();
    Iteration iteration;
    if (ExtractOne(set_)) {
      // A new subexpression is appended, so its index is the expression count from before the
      // step.
      const TExp& s = *set_.by_index()[static_cast<size_t>(exp_cnt)];
      iteration = {{}, Hex(s.digits), s.count, Instances(s), s.neg};
    }
    const std::vector<PatternView> after = set_.patterns().InOrder();
    for (const PatternView& record : before) {
      const bool kept = std::any_of(after.begin(), after.end(),
                                    [&](const PatternView& a) { return a.id == record.id; });
      // Absence alone is not enough: the chosen record leaves the dictionary too, and its state
      // tells it from a dropped one.
      if (!kept && set_.patterns().State(record.id) == PatternState::kDropped) {
        iteration.dropped.push_back(Hex(record.pattern));
      }
    }
    return iteration;
  }

  const ExpressionSet& set() { return set_; }

 private:
  ExpressionSet set_;
};

void ExpectIteration(const Iteration& actual, const Iteration& expected) {
  EXPECT_EQ(actual.dropped, expected.dropped);
  EXPECT_EQ(actual.chosen, expected.chosen);
  EXPECT_EQ(actual.count, expected.count);
  EXPECT_EQ(actual.instances, expected.instances);
  EXPECT_EQ(actual.neg, expected.neg);
}

// The pattern has one code fewer than the digits it picks, as the lowest digit only serves as
// reference: "00 00" yields the pattern "00".
TEST(ExtractCommon, DropsAPatternThatOccursOnce) {
  ExtractionTrace trace({3});
  ExpectIteration(trace.Next(), {{"00"}, "", 0, "", 0});
  EXPECT_TRUE(trace.set().patterns().empty());
  EXPECT_EQ(trace.set().exp_cnt(), 1);
}

TEST(ExtractCommon, BuildsASharedPatternOnceWithTheMinimumShift) {
  struct Case {
    std::vector<int64_t> coefs;
    Iteration first;
  };
  // For 45 = -1 - 2 + 16 + 32, pattern "00" covers -3 and 48, and "43" also occurs twice. The
  // earlier record wins the tie, and "43" is not listed as dropped because its count was still 2
  // during the walk. In {5, 10} the shifts are 0 and 1, so the new digits end with shift 0.
  const Case cases[] = {
      {{5, 5}, {{}, "01 00", 2, "(1, 11, 0, +), (0, 11, 0, +)", 0}},
      {{5, 10}, {{}, "01 00", 2, "(1, 11, 1, +), (0, 11, 0, +)", 0}},
      {{7, 7}, {{}, "42 00", 2, "(1, 11, 0, -), (0, 11, 0, -)", 1}},
      {{7, -7}, {{}, "42 00", 2, "(1, 11, 0, +), (0, 11, 0, -)", 0}},
      {{3, 3, 3}, {{}, "00 00", 3, "(2, 11, 0, +), (1, 11, 0, +), (0, 11, 0, +)", 0}},
      {{45},
       {{"40 42 00", "42 00", "43 00", "40 43", "40 42", "42", "44"},
        "00 00",
        2,
        "(0, 1100, 4, +), (0, 11, 0, -)",
        0}},
  };
  for (const Case& c : cases) {
    ExtractionTrace trace(c.coefs);
    ExpectIteration(trace.Next(), c.first);
  }
}

// A new subexpression enters its own patterns, which is why "42 40 41", chosen in the first step,
// is dropped in the second with a single occurrence. The third step finds instances inside
// subexpressions 11 and 12 as well as in taps 0 and 10.
TEST(ExtractCommon, RunsTheDefaultFilterInFourIterations) {
  ExtractionTrace trace({3, 0, -25, 0, 150, 256, 150, 0, -25, 0, 3});
  ExpectIteration(trace.Next(), {{}, "42 40 41 01", 2, "(6, 1111, 1, -), (4, 1111, 1, -)", 1});
  ExpectIteration(trace.Next(), {{"42 40 41", "40 41", "43 41", "42 42", "02 00"},
                                 "00 02 00",
                                 2,
                                 "(8, 111, 0, -), (2, 111, 0, -)",
                                 1});
  ExpectIteration(trace.Next(), {{"00 02", "41", "42", "45"},
                                 "00 00",
                                 4,
                                 "(12, 110, 3, -), (11, 110, 3, +), (10, 11, 0, +), (0, 11, 0, +)",
                                 1});
  ExpectIteration(trace.Next(), {{"02", "03", "00"}, "", 0, "", 0});
  EXPECT_TRUE(trace.set().patterns().empty());

  // Each mask joins the digits covered by instances, lowest digit in bit 0; the last
  // subexpression, 13, has none covered.
  const std::vector<std::pair<int32_t, uint64_t>> used = {
      {0, 0b11}, {1, 0},     {2, 0b111}, {3, 0},     {4, 0b1111}, {5, 0},      {6, 0b1111},
      {7, 0},    {8, 0b111}, {9, 0},     {10, 0b11}, {11, 0b110}, {12, 0b110}, {13, 0}};
  for (const auto& [index, mask] : used) {
    EXPECT_EQ(trace.set().by_index()[static_cast<size_t>(index)]->used, mask) << index;
  }
}

// Runs the engine to the end and renders each expression the way the literal version does,
// including its covered digits and its instances, newest first.
std::vector<testing::ExtractedExpression> IndexedExtraction(const std::vector<int64_t>& taps) {
  ExpressionSet set(taps);
  ExtractCommon(set);
  std::vector<testing::ExtractedExpression> result;
  for (const TExp* e : set.by_index()) {
    std::string instances;
    for (const TOcc* o = e->occs; o != nullptr; o = o->next) {
      instances += "(" + std::to_string(o->exp->index) + "," + Binary(o->mask) + ")";
    }
    result.push_back({Hex(e->digits), e->neg, e->used, instances});
  }
  return result;
}

// The hashed dictionary must drop, join and choose exactly like plain lists walked in order.
TEST(ExtractCommon, MatchesTheLiteralListWalkOnRandomFilters) {
  std::mt19937_64 random(99);
  for (int i = 0; i < 1500; ++i) {
    std::vector<int64_t> taps(random() % 24 + 2);
    // Widths of 3 to 16 bits: narrow ones repeat values and patterns often, wide ones give longer
    // strings. With 3 bits the values run from -4 to 3.
    const unsigned bits = static_cast<unsigned>(random() % 14) + 3;
    for (int64_t& c : taps) {
      c = static_cast<int64_t>(random() % (uint64_t{1} << bits)) - (int64_t{1} << (bits - 1));
      // Zero has no digits, so it is replaced to give each tap at least one.
      if (c == 0) c = 1;
    }
    EXPECT_EQ(IndexedExtraction(taps), testing::LiteralExtraction(taps)) << "filter " << i;
  }
}

// Coefficients of 11 or 12 codes: patterns of more than 9 codes have two-word keys. The second
// tap, the first shifted and negated with one digit changed, shares long patterns with it.
TEST(ExtractCommon, MatchesTheLiteralListWalkOnLongCoefficients) {
  std::mt19937_64 random(7);
  // The counter moves only when a coefficient of the wanted length is found, so eight filters are
  // compared however many are rejected.
  for (int i = 0; i < 8;) {
    const auto a = static_cast<int64_t>(random() % (uint64_t{1} << 36));
    const size_t codes = EncodeDigits(a).size();
    if (codes < 11 || codes > 12) continue;
    const int64_t b = -(a * 2) ^ (int64_t{1} << (random() % 36));
    const std::vector<int64_t> taps = {a, b};
    ASSERT_EQ(IndexedExtraction(taps), testing::LiteralExtraction(taps)) << "filter " << i;
    ++i;
  }
}

}  // namespace
}  // namespace ventaric
