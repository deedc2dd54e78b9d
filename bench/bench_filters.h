#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "model/filter_params.h"

namespace ventaric {

inline constexpr double kFullScale = 32767.0;

// A Hamming-windowed sinc lowpass with cutoff at a fifth of the sample rate, its largest tap 1.
inline std::vector<double> LowpassReals(int taps) {
  const double centre = (taps - 1) / 2.0;
  std::vector<double> h(static_cast<size_t>(taps));
  double peak = 0;
  for (int i = 0; i < taps; ++i) {
    const double t = i - centre;
    const double sinc =
        t == 0 ? 0.4 : std::sin(0.4 * std::numbers::pi * t) / (std::numbers::pi * t);
    const double window = 0.54 - 0.46 * std::cos(2 * std::numbers::pi * i / (taps - 1));
    h[static_cast<size_t>(i)] = sinc * window;
    peak = std::max(peak, std::abs(sinc * window));
  }
  for (double& v : h) v /= peak;
  return h;
}

// The lowpass quantised to 16 bits.
inline std::vector<int64_t> Lowpass(int taps) {
  std::vector<int64_t> coefs;
  for (double v : LowpassReals(taps)) coefs.push_back(std::llround(v * kFullScale));
  return coefs;
}

// Pseudo-random full-scale coefficients of `bits` bits from a fixed linear congruential sequence.
inline std::vector<int64_t> RandomCoefs(int taps, int bits) {
  std::vector<int64_t> coefs;
  uint64_t state = 0x2545F4914F6CDD1DULL;
  for (int i = 0; i < taps; ++i) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    coefs.push_back(static_cast<int64_t>(state) >> (64 - bits));
  }
  return coefs;
}

// Kind 0: lowpass, 16 bits; kind 1: random, 16 bits; kind 2: random, 28 bits (about 0.6 million
// patterns at 1023 taps); kind 3: random, 12 bits (262 144 of them stay within the pattern
// budget, which as many 16-bit taps exceed).
inline FilterParams BenchFilter(int64_t kind, int64_t taps) {
  constexpr int kBits[] = {16, 16, 28, 12};
  FilterParams params;
  const int n = static_cast<int>(taps);
  params.coefs = kind == 0 ? Lowpass(n) : RandomCoefs(n, kBits[kind]);
  params.in_min = -32768;
  params.in_max = 32767;
  params.dc_gain = 0;
  params.decim = 1;
  return params;
}

}  // namespace ventaric
