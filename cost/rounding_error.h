#pragma once

#include <cstdint>

#include "model/output_rounding.h"

namespace ventaric {

/// The error an output cut makes, in LSBs of the kept output.
struct RoundingError {
  double max_lsb = 0.0;         ///< the largest error
  double max_full_scale = 0.0;  ///< the largest error over the kept word's full scale, 2^bits
  double noise_lsb2 = 0.0;      ///< the mean square error
  /// A full-scale sine (amplitude 2^(bits-1) LSB) over the noise, in dB; infinite without noise.
  double snr_db = 0.0;
};

/// The error of keeping `bits` output bits cut as `cut` says, every value of the dropped bits
/// taken as equally likely: truncation errs by -d, d = 0 .. 1 - 2^-drop; rounding half up by
/// -1/2 .. 1/2 - 2^-drop; half to even alike, a tie either way.
RoundingError ErrorOf(const OutputCut& cut, uint8_t bits);

}  // namespace ventaric
