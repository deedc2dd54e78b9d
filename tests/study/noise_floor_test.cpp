// The rounding noise floor of a response plot, from the trace's output cut.
#include "study/noise_floor.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/fixtures/filter_params.h"

namespace ventaric {
namespace {

using testing::Params;

// Taps 1, 2, 1 on -128..127: a 10-bit output, its gain 4 at DC.
TEST(NoiseFloor, IsTheRoundingNoiseUnderAFullScaleSineAtTheZeroDecibelGain) {
  FilterParams params = Params({1, 2, 1}, -128, 127);
  EXPECT_EQ(NoiseFloorDb(TraceEstimate(params), 4.0), std::nullopt);
  params.output_bits = 8;
  params.rounding = Rounding::kRound;
  const EstimateTrace trace = TraceEstimate(params);
  ASSERT_EQ(trace.word.out_cut.drop, 2);
  // Two bits dropped: (1 - 1/16) / 12 + (1/8)^2 output LSBs squared, 16 units of the full
  // output each; the sine's amplitude 127.5 times the gain 4.
  const double noise = ((1 - 1.0 / 16) / 12 + 1.0 / 64) * 16;
  const double signal = 127.5 * 4;
  ASSERT_TRUE(NoiseFloorDb(trace, 4.0).has_value());
  EXPECT_NEAR(*NoiseFloorDb(trace, 4.0), 10 * std::log10(noise / (signal * signal / 2)), 1e-9);
  // Twice the gain puts the floor 6 dB lower against it.
  EXPECT_NEAR(*NoiseFloorDb(trace, 8.0), *NoiseFloorDb(trace, 4.0) - 20 * std::log10(2.0), 1e-9);
  EXPECT_EQ(NoiseFloorDb(trace, 0.0), std::nullopt);
}

}  // namespace
}  // namespace ventaric
