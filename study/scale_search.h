#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "response/filter_response.h"
#include "study/response_goals.h"

namespace ventaric {

/// The scale at which the largest magnitude of `taps` becomes 2^(bits - 1) - 1, as --quantize
/// takes it; 0 when every tap is 0.
double FullScale(std::span<const double> taps, int bits);

/// Every tap times `scale`, rounded to the nearest integer, halves away from zero.
std::vector<int64_t> RoundTaps(std::span<const double> taps, double scale);

/// The nonzero signed digits of the taps' canonical recoding, over all taps.
int64_t NonzeroDigits(std::span<const int64_t> taps);

/// Real taps quantized at one scale, with the margins of the requirements.
struct ScaledTaps {
  int bits = 0;
  double scale = 0.0;
  std::vector<int64_t> taps;
  int64_t digits = 0;  ///< NonzeroDigits(taps)
  std::vector<RequirementMargin> margins;
  bool meets = false;
};

/// How widely and how finely the scales below full scale are tried.
struct ScaleRange {
  double span = 0.05;  ///< the smallest scale tried is (1 - span) times full scale
  int steps = 64;      ///< scales tried besides full scale, evenly spaced
};

/// The taps quantized at `scale` to a word length of `bits`, measured against `goals` beside the
/// real-valued `reference` (the response of the unscaled taps).
ScaledTaps MeasureScaled(std::span<const double> taps, const FilterResponse& reference,
                         const ResponseGoals& goals, int bits, double scale);

/// The distinct integer lists that scales from full scale down to (1 - span) of it give at
/// `bits`, full scale first, each measured as MeasureScaled does; scales that round to a list
/// already seen are left out.
std::vector<ScaledTaps> ScaleCandidates(std::span<const double> taps,
                                        const FilterResponse& reference, const ResponseGoals& goals,
                                        int bits, const ScaleRange& range);

/// Among `scaled` those that meet, the one with fewest digits (the larger scale on a tie), or
/// nullptr.
const ScaledTaps* FewestDigits(const std::vector<ScaledTaps>& scaled);

}  // namespace ventaric
