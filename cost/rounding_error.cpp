#include "cost/rounding_error.h"

#include <cmath>
#include <limits>

namespace ventaric {

RoundingError ErrorOf(const OutputCut& cut, uint8_t bits) {
  RoundingError error;
  const double full_scale = std::ldexp(1.0, bits);
  const double signal = std::ldexp(1.0, 2 * bits - 3);
  if (cut.drop == 0) {
    error.snr_db = std::numeric_limits<double>::infinity();
    return error;
  }
  const double step = std::ldexp(1.0, -cut.drop);  // a dropped value's weight in output LSBs
  // The errors are spaced by `step`: their variance is (1 - step^2) / 12 for every rounding;
  // truncation's mean is -(1 - step) / 2, rounding half up's step / 2. Half to even errs as
  // half up but on a tie, whose +-1/2 squares alike: the same mean square.
  const double variance = (1.0 - step * step) / 12.0;
  const bool truncated = cut.rounding == Rounding::kTruncate;
  const double mean = truncated ? (1.0 - step) / 2.0 : step / 2.0;
  error.max_lsb = truncated ? 1.0 - step : 0.5;
  error.max_full_scale = error.max_lsb / full_scale;
  error.noise_lsb2 = variance + mean * mean;
  error.snr_db = 10.0 * std::log10(signal / error.noise_lsb2);
  return error;
}

}  // namespace ventaric
