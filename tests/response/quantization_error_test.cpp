#include "response/quantization_error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "response/band_figures.h"
#include "tests/fixtures/lowpass63.h"

namespace ventaric {
namespace {

using testing::Lowpass63;

constexpr Band kPassband = {0, 0.1};
constexpr Band kStopband = {0.15, 0.5};

/// The taps multiplied by the scale that takes the largest magnitude to 2^(bits-1) - 1, rounded.
struct Quantized {
  std::vector<double> taps;
  double scale;
};

Quantized Quantize(const std::vector<double>& real, int bits) {
  double largest = 0;
  for (const double r : real) largest = std::max(largest, std::fabs(r));
  const double scale = (std::ldexp(1.0, bits - 1) - 1) / largest;
  Quantized q{{}, scale};
  for (const double r : real) q.taps.push_back(std::round(r * scale));
  return q;
}

TEST(LowpassFixtureTest, ReferenceFiguresMatchThoseSciPyMeasured) {
  const std::vector<double> real = Lowpass63();
  ASSERT_EQ(real.size(), 63u);
  const FilterResponse reference(real);
  EXPECT_NEAR(StopbandAttenuationDb(reference, kStopband), 57.1994, 0.01);
  EXPECT_NEAR(PassbandRippleDb(reference, kPassband), 0.02405, 0.0005);
}

// SciPy's figures (freqz on 65536 points) from the fixture's header, and two bounds that follow
// from the taps alone: the error's peak lies between its root mean square, sqrt(sum e^2), and
// sum |e|; the reference's peak between |sum r| (its value at 0) and sum |r|.
TEST(LowpassFixtureTest, QuantizedFiguresMatchSciPyAndTheBoundsOfTheTaps) {
  const std::vector<double> real = Lowpass63();
  const FilterResponse reference(real);
  const struct {
    int bits;
    double attenuation_db;
    double error_db;
  } rows[] = {
      {8, 39.3902, -40.3379},  {10, 49.2158, -51.4316},  {12, 54.8814, -62.7633},
      {16, 57.0544, -86.3761}, {20, 57.2023, -110.9075},
  };
  for (const auto& row : rows) {
    const Quantized q = Quantize(real, row.bits);
    const double error_db = QuantizationErrorDb(q.taps, reference, q.scale);
    EXPECT_NEAR(error_db, row.error_db, 0.05) << row.bits << " bits";
    EXPECT_NEAR(StopbandAttenuationDb(FilterResponse(q.taps), kStopband), row.attenuation_db, 0.02)
        << row.bits << " bits";

    double square_sum = 0;
    double abs_sum = 0;
    double real_abs_sum = 0;
    for (size_t n = 0; n < real.size(); ++n) {
      const double e = q.taps[n] - q.scale * real[n];
      square_sum += e * e;
      abs_sum += std::fabs(e);
      real_abs_sum += std::fabs(q.scale * real[n]);
    }
    const double dc = std::fabs(std::accumulate(real.begin(), real.end(), 0.0) * q.scale);
    EXPECT_GE(error_db, 20 * std::log10(std::sqrt(square_sum) / real_abs_sum)) << row.bits;
    EXPECT_LE(error_db, 20 * std::log10(abs_sum / dc)) << row.bits;
  }
}

TEST(QuantizationErrorTest, IsMinusInfinityForExactTapsAndIndependentOfTheScale) {
  const FilterResponse reference({0.5, -0.25, 1, -0.25, 0.5});
  EXPECT_EQ(QuantizationErrorDb(std::vector<double>{2, -1, 4, -1, 2}, reference, 4), -HUGE_VAL);
  const double at_1 = QuantizationErrorDb(std::vector<double>{1, 0, 1, 0, 1}, reference, 1);
  const double at_2 = QuantizationErrorDb(std::vector<double>{2, 0, 2, 0, 2}, reference, 2);
  // Errors 0.5, 0.25, 0, 0.25, 0.5 (at scale 2 twice that): 1.5 at 0 against the reference's
  // 1 - 0.5 cos(2 pi f) + cos(4 pi f), 2.5 at fs/2.
  EXPECT_NEAR(at_1, 20 * std::log10(1.5 / 2.5), 1e-9);
  EXPECT_NEAR(at_2, at_1, 1e-9);
}

}  // namespace
}  // namespace ventaric
