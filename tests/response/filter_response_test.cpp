#include "response/filter_response.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

#include "response/frequency_grid.h"
#include "response/magnitude_spectrum.h"

namespace ventaric {
namespace {

TEST(GridIntervalsTest, AtLeast8192AndSixteenPerTapAsAPowerOfTwoUpTo2To22) {
  const struct {
    size_t taps;
    size_t intervals;
  } rows[] = {
      {1, 8192},          {512, 8192},   {513, 16384},
      {1023, 16384},      {1025, 32768}, {size_t{1} << 18, size_t{1} << 22},
      {2097152, 4194304},
  };
  for (const auto& row : rows) EXPECT_EQ(GridIntervals(row.taps), row.intervals) << row.taps;
}

// |sin(pi N f) / sin(pi f)|, the response of N taps of 1, with N at f = 0.
double MovingAverage(int n, double f) {
  if (f == 0) return n;
  return std::fabs(std::sin(std::numbers::pi * n * f) / std::sin(std::numbers::pi * f));
}

TEST(FilterResponseTest, MovingAverageFollowsItsClosedFormAtEveryGridPoint) {
  for (const int n : {1, 2, 5, 16, 63, 1000}) {
    const FilterResponse response(std::vector<double>(static_cast<size_t>(n), 1.0));
    ASSERT_EQ(response.intervals(), GridIntervals(static_cast<size_t>(n)));
    double worst = 0;
    for (size_t k = 0; k <= response.intervals(); ++k) {
      const double expected = MovingAverage(n, GridFrequency(k, response.intervals()));
      worst = std::max(worst, std::fabs(response.magnitude()[k] - expected));
    }
    EXPECT_LT(worst, 1e-9 * n) << n << " taps";
    EXPECT_DOUBLE_EQ(response.Peak(), n);
  }
}

// Known values at frequencies that lie on every grid: a half-band filter's centre tap alone
// remains at fs/4, its taps' sum at 0; symmetric pairs of taps cancel where their cosine does.
TEST(FilterResponseTest, HalfBandAndSymmetricFiltersMeetTheirKnownValues) {
  const std::vector<double> half_band = {-32,  0, 223,  0, -897, 0, 4034, 6656,
                                         4034, 0, -897, 0, 223,  0, -32};
  const struct {
    std::vector<double> taps;
    double frequency;
    double expected;
  } rows[] = {
      {half_band, 0.25, 6656},      {half_band, 0.0, 2 * (-32 + 223 - 897 + 4034) + 6656},
      {{1, 0, 1}, 0.25, 0},         // 2 |cos(2 pi f)|
      {{1, 2, 1}, 0.5, 0},          // the binomial half-band's double zero at fs/2
      {{1, 0, 0, 0, -1}, 0.25, 0},  // a comb: zeros at 0, fs/4, fs/2
      {{1, 0, 0, 0, -1}, 0.125, 2},
  };
  for (const auto& row : rows) {
    const FilterResponse response(row.taps);
    const auto k =
        static_cast<size_t>(row.frequency * 2 * static_cast<double>(response.intervals()));
    EXPECT_NEAR(response.magnitude()[k], row.expected, 1e-9) << row.frequency;
    EXPECT_NEAR(MagnitudeAt(row.taps, row.frequency), row.expected, 1e-9) << row.frequency;
  }
}

// A filter longer than the transform is folded onto it; the samples stay those of the sum.
TEST(MagnitudeSpectrumTest, EqualsTheDirectSumAlsoForTapsBeyondTheTransform) {
  std::vector<double> taps;
  for (int n = 0; n < 40; ++n) taps.push_back(std::sin(1.7 * n) + 0.3 * (n % 3));
  for (const size_t intervals : {size_t{8}, size_t{64}}) {
    const std::vector<double> spectrum = MagnitudeSpectrum(taps, intervals);
    ASSERT_EQ(spectrum.size(), intervals + 1);
    for (size_t k = 0; k <= intervals; ++k) {
      EXPECT_NEAR(spectrum[k], MagnitudeAt(taps, GridFrequency(k, intervals)), 1e-9)
          << intervals << " intervals, point " << k;
    }
  }
}

TEST(FilterResponseTest, BandPeakAndTroughIncludeTheExactEdgesBetweenGridPoints) {
  // 1 + 0.1 cos(6 pi f) falls from f = 0 to f = 1/6.
  const FilterResponse response({0.05, 0, 0, 1, 0, 0, 0.05});
  const double low = 0.0200001;  // between grid points
  const double high = 0.1000001;
  EXPECT_NEAR(response.BandPeak({low, high}), 1 + 0.1 * std::cos(6 * std::numbers::pi * low),
              1e-12);
  EXPECT_NEAR(response.BandTrough({low, high}), 1 + 0.1 * std::cos(6 * std::numbers::pi * high),
              1e-12);
}

}  // namespace
}  // namespace ventaric

namespace ventaric {
namespace {

// FFTW's planner is shared by the whole process: responses made on several threads at once give
// what one thread gives.
TEST(ConcurrentResponses, GiveWhatOneThreadGives) {
  std::vector<double> taps;
  for (int n = 0; n < 63; ++n) taps.push_back(std::sin(0.3 * n) / (1 + n));
  const std::vector<double> alone = MagnitudeSpectrum(taps, 4096);
  std::vector<std::vector<double>> seen(4);
  std::vector<std::thread> threads;
  for (auto& result : seen) {
    threads.emplace_back([&taps, &result] {
      for (int round = 0; round < 20; ++round) result = MagnitudeSpectrum(taps, 4096);
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const auto& result : seen) EXPECT_EQ(result, alone);
}

}  // namespace
}  // namespace ventaric
