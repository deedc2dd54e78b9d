/*
 * Checks the recoding of 64-bit coefficients into signed digit strings, by a table of exact
 * strings and by decoding random ones. A string lists its highest digit first, and each code holds
 * a sign bit and a gap of zero positions below the digit. The decoder works modulo 2^64, so it
 * also covers values whose digits spell c + 2^64.
 */
#include "engine/encode_digits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

#include "tests/engine/records_text.h"

namespace ventaric {
namespace {

using testing::Hex;

// The value a digit string spells, modulo 2^64.
uint64_t Spelled(const DigitString& digits) {
  uint64_t value = 0;
  unsigned position = 0;
  for (size_t k = 0; k < digits.size(); ++k) {
    const uint8_t code = digits.FromEnd(k);
    // The last code's gap is the shift of the whole string; each later digit also steps over the
    // one below it. For "02 40" the positions are 0 and 0 + 2 + 1 = 3, giving -1 + 8 = 7.
    position += (code & kGapBits) + (k == 0 ? 0U : 1U);
    const uint64_t term = uint64_t{1} << position;
    // Unsigned arithmetic wraps, so a partial sum below zero is still right modulo 2^64.
    value += (code & kNegativeBit) != 0 ? 0 - term : term;
  }
  return value;
}

TEST(EncodeDigits, RecodesTheTableOfCoefficients) {
  struct Row {
    int64_t c;
    const char* digits;
  };
  // Adjacent digits are allowed: 3 is 1 + 2 and 11 is -1 + 4 + 8. For -2^62 the string spells 2^62
  // + 2^63, which is 2^64 too much.
  const Row rows[] = {
      {0, ""},
      {1, "00"},
      {-1, "40"},
      {2, "01"},
      {-2, "41"},
      {3, "00 00"},
      {-3, "40 40"},
      {5, "01 00"},
      {6, "00 01"},
      {7, "02 40"},
      {-7, "42 00"},
      {-8, "43"},
      {11, "00 01 40"},
      {13, "02 40 40"},
      {15, "03 40"},
      {25, "00 02 00"},
      {-25, "40 42 40"},
      {45, "00 02 40 40"},
      {0x55, "01 01 01 00"},
      {150, "02 00 01 41"},
      {-150, "42 40 41 01"},
      {256, "08"},
      {1000, "05 40 43"},
      {-1000, "45 00 03"},
      {int64_t{1} << 62, "3e"},
      {std::numeric_limits<int64_t>::max(), "3e 40"},
      {-(int64_t{1} << 61), "7d"},
      {-(int64_t{1} << 62), "00 3e"},
      {std::numeric_limits<int64_t>::min(), "3f"},
  };
  for (const Row& row : rows) EXPECT_EQ(Hex(EncodeDigits(row.c)), row.digits) << row.c;
}

TEST(EncodeDigits, AlternatingBitsGiveThirtyTwoCodes) {
  const DigitString digits = EncodeDigits(0x5555555555555555);
  ASSERT_EQ(digits.size(), 32U);
  for (size_t i = 0; i + 1 < digits.size(); ++i) EXPECT_EQ(digits[i], 0x01);
  EXPECT_EQ(digits.back(), 0x00);
}

TEST(EncodeDigits, SpellsEveryValueFromMinusTwoToTheSixtyOneUpwards) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 100000; ++i) {
    // The random shift spreads the samples over all bit lengths; unshifted words would nearly all
    // be close to 64 bits long.
    const int shift = static_cast<int>(random() % 63);
    auto c = static_cast<int64_t>(random() >> shift);
    // Two more bits are shifted out first, so the magnitude is at most 2^61 and the negation
    // cannot overflow.
    if (i % 2 == 1) c = -(c >> 2);
    const DigitString digits = EncodeDigits(c);
    EXPECT_EQ(Spelled(digits), static_cast<uint64_t>(c)) << c;
    EXPECT_LE(digits.size(), 33U);
  }
}

// Below -2^61 the top digits can spell c + 2^64, which is the same value modulo 2^64.
TEST(EncodeDigits, SpellsTheMostNegativeValuesModuloTwoToTheSixtyFour) {
  for (int64_t c : {-(int64_t{1} << 62), std::numeric_limits<int64_t>::min(),
                    std::numeric_limits<int64_t>::min() + 12345, -(int64_t{3} << 61) - 1}) {
    EXPECT_EQ(Spelled(EncodeDigits(c)), static_cast<uint64_t>(c)) << c;
  }
}

// Every mask of such strings is enumerated, so these coefficients are estimated in full.
TEST(EncodeDigits, MagnitudesBelowTwoToTheThirtyOneNeedAtMostSixteenCodes) {
  std::mt19937_64 random(31);
  size_t longest = 0;
  for (int i = 0; i < 200000; ++i) {
    const auto magnitude = static_cast<int64_t>(random() & 0x7fffffff);
    longest = std::max({longest, EncodeDigits(magnitude).size(), EncodeDigits(-magnitude).size()});
  }
  // Random values seldom reach the bound, so alternating patterns are added: 0x55555555 has 16
  // separate one bits and takes 16 codes.
  for (int64_t c : {int64_t{0x55555555}, int64_t{0x2aaaaaab}, int64_t{0x7fffffff},
                    int64_t{0x5555555}, int64_t{-0x55555555}, int64_t{-0x7fffffff}}) {
    longest = std::max(longest, EncodeDigits(c).size());
  }
  EXPECT_EQ(longest, 16U);
}

}  // namespace
}  // namespace ventaric
