/*
 * Computes the output's rounding noise relative to a full-scale sine, in decibels.
 */
#include "study/noise_floor.h"

#include <cmath>

#include "cost/rounding_error.h"

namespace ventaric {

std::optional<double> NoiseFloorDb(const EstimateTrace& trace, double zero_db_gain) {
  const OutputCut& cut = trace.word.out_cut;
  if (cut.drop == 0 || !(zero_db_gain > 0)) return std::nullopt;
  const double lsb = std::ldexp(1.0, cut.drop);
  // The error is in squared output LSBs, each worth 2^drop full-precision units: dropping 3 bits
  // multiplies it by 64.
  const double noise = ErrorOf(cut, trace.params.output_bits).noise_lsb2 * lsb * lsb;
  // Converting before subtracting keeps a wide range from overflowing.
  const double amplitude = std::abs(static_cast<double>(trace.params.in_max) -
                                    static_cast<double>(trace.params.in_min)) /
                           2;
  const double signal = amplitude * zero_db_gain;
  if (!(signal > 0)) return std::nullopt;
  return 10.0 * std::log10(noise / (signal * signal / 2));
}

}  // namespace ventaric
