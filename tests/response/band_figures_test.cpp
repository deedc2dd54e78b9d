#include "response/band_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace ventaric {
namespace {

/// The Chebyshev polynomial T_m(x) for any real x, m even.
double Chebyshev(int m, double x) {
  const double ax = std::fabs(x);
  return ax <= 1 ? std::cos(m * std::acos(ax)) : std::cosh(m * std::acosh(ax));
}

/// A Dolph-Chebyshev window of odd length n with sidelobes `db` below its main lobe: its
/// amplitude is T_(n-1)(beta cos(pi f)), sampled at k / n and transformed back. Every sidelobe,
/// from the main lobe's edge acos(1 / beta) / pi to fs/2, reaches exactly 1 against a peak of
/// 10^(db/20).
struct ChebyshevWindow {
  std::vector<double> taps;
  double stopband_edge;  ///< cycles per sample
};

ChebyshevWindow MakeChebyshevWindow(int n, double db) {
  const int m = n - 1;
  const double beta = std::cosh(std::acosh(std::pow(10.0, db / 20)) / m);
  std::vector<double> taps(static_cast<size_t>(n));
  for (int t = 0; t < n; ++t) {
    double sum = Chebyshev(m, beta);
    for (int k = 1; k <= m / 2; ++k) {
      sum += 2 * Chebyshev(m, beta * std::cos(std::numbers::pi * k / n)) *
             std::cos(2 * std::numbers::pi * k * (t - m / 2) / n);
    }
    taps[static_cast<size_t>(t)] = sum / n;
  }
  return {taps, std::acos(1 / beta) / std::numbers::pi};
}

TEST(StopbandAttenuationTest, MeetsTheDesignLevelOfChebyshevWindows) {
  const struct {
    int taps;
    double db;
  } rows[] = {{31, 50}, {63, 80}, {101, 120}};
  for (const auto& row : rows) {
    const ChebyshevWindow window = MakeChebyshevWindow(row.taps, row.db);
    const FilterResponse response(window.taps);
    EXPECT_NEAR(StopbandAttenuationDb(response, {window.stopband_edge, 0.5}), row.db, 1e-6)
        << row.taps;
    // A band that ends at fs/2 but starts inside the main lobe attenuates less.
    EXPECT_LT(StopbandAttenuationDb(response, {0.9 * window.stopband_edge, 0.5}), row.db - 1);
  }
}

TEST(StopbandAttenuationTest, IsInfiniteWhereTheBandHoldsOnlyAZero) {
  const FilterResponse comb({1, 0, 0, 0, -1});  // |H| = 2 |sin(4 pi f)|: zeros at 0 and fs/4
  EXPECT_EQ(StopbandAttenuationDb(comb, {0, 0}), HUGE_VAL);
  EXPECT_NEAR(StopbandAttenuationDb(comb, {0, 1.0 / 16}), 20 * std::log10(2 / std::sqrt(2)), 1e-9);
  EXPECT_TRUE(std::isnan(StopbandAttenuationDb(FilterResponse({0, 0}), {0.1, 0.2})));
}

// 1 + 0.1 cos(6 pi f): the largest and smallest values within the band, grid points or edges.
TEST(PassbandRippleTest, IsTheRatioOfTheBandsExtremesInDecibels) {
  const FilterResponse response({0.05, 0, 0, 1, 0, 0, 0.05});
  const auto amplitude = [](double f) { return 1 + 0.1 * std::cos(6 * std::numbers::pi * f); };
  const struct {
    double low, high, expected_db;
  } rows[] = {
      {0, 0.5, 20 * std::log10(1.1 / 0.9)},
      {0.02, 0.1, 20 * std::log10(amplitude(0.02) / amplitude(0.1))},
      {0.3, 0.31, 20 * std::log10(amplitude(0.31) / amplitude(0.3))},
  };
  for (const auto& row : rows) {
    EXPECT_NEAR(PassbandRippleDb(response, {row.low, row.high}), row.expected_db, 1e-7)
        << row.low << ":" << row.high;
  }
}

}  // namespace
}  // namespace ventaric
