#include "study/scale_savings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "study/response_figures.h"

namespace ventaric {
namespace {

/// The 63-tap SciPy lowpass (passband to 0.1 fs, stopband from 0.15 fs), largest magnitude 1.
std::vector<double> Lowpass63() {
  std::ifstream file(VENTARIC_LOWPASS63);
  std::vector<double> taps;
  double largest = 0.0;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    taps.push_back(std::stod(line));
    largest = std::max(largest, std::fabs(taps.back()));
  }
  for (double& t : taps) t /= largest;
  return taps;
}

TEST(ScaleSavings, TheOwnRequirementsFindsTheLowpassBandsAndItsFiguresAtFullScale) {
  const std::vector<double> taps = Lowpass63();
  const FilterResponse full(AsReals(RoundTaps(taps, FullScale(taps, 12))));
  const ResponseGoals goals = OwnResponseGoals(full);
  ASSERT_EQ(goals.passbands.size(), 1u);
  ASSERT_EQ(goals.stopbands.size(), 1u);
  EXPECT_EQ(goals.passbands[0].band.band.low, 0.0);
  EXPECT_GT(goals.passbands[0].band.band.high, 0.1);
  EXPECT_LT(goals.passbands[0].band.band.high, 0.15);
  EXPECT_GT(goals.stopbands[0].band.band.low, 0.1);
  EXPECT_LT(goals.stopbands[0].band.band.low, 0.15);
  EXPECT_EQ(goals.stopbands[0].band.band.high, 0.5);
  // The header of lowpass63.txt: 54.88 dB at 12 bits from 0.15 fs; from the -20 dB point the
  // stopband starts earlier, so it reaches less.
  EXPECT_GT(goals.stopbands[0].db, 20.0);
  EXPECT_LT(goals.stopbands[0].db, 54.9);
  EXPECT_TRUE(MeetsAll(MarginsOf(goals, FiguresOf(full, nullptr, 1.0, goals.Bands()))));
}

TEST(ScaleSavings, TheBestScaleKeepsTheResponseWithNoMoreDigits) {
  const std::vector<double> taps = Lowpass63();
  for (const int bits : {8, 10, 12, 14}) {
    SCOPED_TRACE(std::to_string(bits) + " bits");
    const ScaleSaving saving = SavingOf(taps, bits, {});
    EXPECT_LE(saving.best_digits, saving.full_scale_digits);
    EXPECT_LE(saving.best_scale_ratio, 1.0);
    EXPECT_GE(saving.best_scale_ratio, 0.95);
    const double full = FullScale(taps, bits);
    const std::vector<int64_t> best = RoundTaps(taps, full * saving.best_scale_ratio);
    EXPECT_EQ(NonzeroDigits(best), saving.best_digits);
    const ResponseGoals goals = OwnResponseGoals(FilterResponse(AsReals(RoundTaps(taps, full))));
    const FilterResponse response(AsReals(best));
    EXPECT_TRUE(MeetsAll(MarginsOf(goals, FiguresOf(response, nullptr, 1.0, goals.Bands()))));
  }
}

}  // namespace
}  // namespace ventaric
