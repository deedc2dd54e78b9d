#pragma once

#include <cstdint>
#include <span>

#include "response/filter_response.h"
#include "study/response_goals.h"
#include "study/scale_search.h"

namespace ventaric {

/// Where a response counts as stopband (below it, dB under its peak) and as passband (above it).
inline constexpr double kOwnStopbandDb = -20.0;
inline constexpr double kOwnPassbandDb = -1.0;

/// The requirements a filter's own response sets: every run of grid points below
/// kOwnStopbandDb is a stopband needing the attenuation it reaches there, every run above
/// kOwnPassbandDb a passband allowing the ripple it has there. Frequencies are in cycles per
/// sample (fs_mhz 1); runs shorter than 1/64 of the grid are left out.
ResponseGoals OwnResponseGoals(const FilterResponse& response);

/// The digits of real taps at one word length: at full scale, and at the scale with fewest
/// digits within `range` that keeps the full-scale response (no worse in any band).
struct ScaleSaving {
  int64_t full_scale_digits = 0;
  int64_t best_digits = 0;
  double best_scale_ratio = 1.0;  ///< the best scale over full scale
  size_t stopbands = 0;
  size_t passbands = 0;
};

/// The saving of `taps` (reals, largest magnitude 1) quantized to `bits`.
ScaleSaving SavingOf(std::span<const double> taps, int bits, const ScaleRange& range);

}  // namespace ventaric
