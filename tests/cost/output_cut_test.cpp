// The full output word's range and width, the cut of its top bits, and the error a cut makes.
#include "cost/output_cut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cost/rounding_error.h"
#include "model/estimate_error.h"

namespace ventaric {
namespace {

InputWord Word(int64_t lo, int64_t hi, uint64_t offset = 0) {
  InputWord word;
  word.in_lo = lo;
  word.in_hi = hi;
  word.out_offset = offset;
  return word;
}

TEST(OutputCut, TheFullWidthHoldsEveryOutputAndNoMore) {
  const struct {
    std::vector<int64_t> taps;
    InputWord word;
    int64_t min;
    int64_t max;
    uint8_t bits;
  } rows[] = {
      {{3, 5}, Word(0, 15), 0, 120, 7},
      {{3, -5}, Word(0, 15), -75, 45, 8},
      {{1}, Word(0, 255, static_cast<uint64_t>(-128)), -128, 127, 8},
      {{1}, Word(0, 255, static_cast<uint64_t>(-129)), -129, 126, 9},
      {{4}, Word(0, 0), 0, 0, 1},
      {{-1}, Word(0, 1), -1, 0, 1},
      {{1}, Word(0, 1, 256), 256, 257, 9},
  };
  for (const auto& row : rows) {
    const std::optional<OutputRange> range = FullOutputRange(row.taps, row.word);
    ASSERT_TRUE(range.has_value());
    EXPECT_EQ(range->min, row.min);
    EXPECT_EQ(range->max, row.max);
    EXPECT_EQ(range->Bits(), row.bits) << row.min << ".." << row.max;
  }
  const std::vector<int64_t> huge = {int64_t{1} << 62, int64_t{1} << 62};
  EXPECT_FALSE(FullOutputRange(huge, Word(0, 3)).has_value());
}

TEST(OutputCut, KeepsTheTopBitsOrRefusesWithTheFullWidth) {
  const OutputRange signed_range{-75, 45};  // 8 bits
  EXPECT_EQ(CutOutput(0, Rounding::kRound, signed_range), OutputCut{});
  EXPECT_EQ(CutOutput(8, Rounding::kRound, signed_range), OutputCut{});
  EXPECT_EQ(CutOutput(5, Rounding::kConvergent, signed_range),
            (OutputCut{3, Rounding::kConvergent}));
  EXPECT_EQ(CutOutput(1, Rounding::kTruncate, signed_range), (OutputCut{7, Rounding::kTruncate}));
  const auto refusal = [](uint8_t bits, Rounding rounding, OutputRange range) {
    try {
      CutOutput(bits, rounding, range);
    } catch (const OutputBitsOutOfRange& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  EXPECT_EQ(refusal(9, Rounding::kTruncate, signed_range),
            "Output bits 9 exceed the full output width of 8 bits");
  EXPECT_EQ(refusal(1, Rounding::kConvergent, signed_range),
            "Convergent rounding keeps at least 2 bits of a signed output");
  // 256..257 varies in its lowest bit alone: the top 8 of its 9 bits never change.
  EXPECT_EQ(
      refusal(8, Rounding::kTruncate, {256, 257}),
      "Output bits 8 keep no bit that changes: the output varies in its low 1 of 9 bits only");
  EXPECT_EQ(refusal(8, Rounding::kTruncate, {254, 257}), "");
  // A constant output, negative or not, has no bit that changes.
  EXPECT_EQ(refusal(1, Rounding::kRound, {-679, -679}),
            "Output bits 1 keep no bit that changes: the output varies in its low 0 of 11 bits "
            "only");
  EXPECT_EQ(refusal(3, Rounding::kTruncate, {-700, -679}),
            "Output bits 3 keep no bit that changes: the output varies in its low 5 of 11 bits "
            "only");
  EXPECT_EQ(refusal(3, Rounding::kTruncate, {-700, 679}), "");
}

// The error of every value the dropped bits can take, each as likely, rounded as the cut says:
// the largest and the mean square, in output LSBs.
RoundingError Enumerated(const OutputCut& cut, uint8_t bits) {
  const int64_t n = int64_t{1} << cut.drop;
  double max = 0.0;
  double square = 0.0;
  // Kept values 0 and 1 give the tie both ways.
  for (int64_t y = 0; y < 2 * n; ++y) {
    int64_t kept = y >> cut.drop;
    const int64_t rest = y - kept * n;
    const bool up = cut.rounding == Rounding::kRound ? 2 * rest >= n
                    : cut.rounding == Rounding::kConvergent
                        ? 2 * rest > n || (2 * rest == n && kept % 2 != 0)
                        : false;
    if (up) ++kept;
    const double e = static_cast<double>(kept) - static_cast<double>(y) / static_cast<double>(n);
    max = std::max(max, std::abs(e));
    square += e * e / static_cast<double>(2 * n);
  }
  return {max, max / std::ldexp(1.0, bits), square, 0.0};
}

TEST(RoundingError, GivesTheLargestAndMeanSquareErrorOfEveryRounding) {
  for (const Rounding rounding : {Rounding::kTruncate, Rounding::kRound, Rounding::kConvergent}) {
    for (const uint8_t drop : std::vector<uint8_t>{1, 2, 3, 7, 12}) {
      const OutputCut cut{drop, rounding};
      const RoundingError error = ErrorOf(cut, 16);
      const RoundingError expected = Enumerated(cut, 16);
      SCOPED_TRACE(std::to_string(static_cast<int>(rounding)) + ", drop " + std::to_string(drop));
      EXPECT_DOUBLE_EQ(error.max_lsb, expected.max_lsb);
      EXPECT_DOUBLE_EQ(error.max_full_scale, expected.max_full_scale);
      EXPECT_NEAR(error.noise_lsb2, expected.noise_lsb2, 1e-12);
      // A full-scale sine of 16 bits: (2^15)^2 / 2 over the noise.
      EXPECT_NEAR(error.snr_db, 10.0 * std::log10(std::ldexp(1.0, 29) / expected.noise_lsb2), 1e-9);
    }
  }
  const RoundingError exact = ErrorOf({}, 16);
  EXPECT_EQ(exact.max_lsb, 0.0);
  EXPECT_TRUE(std::isinf(exact.snr_db));
}

}  // namespace
}  // namespace ventaric
