#pragma once

#include <cstdint>
#include <vector>

#include "model/output_rounding.h"

namespace ventaric {

/// The filter parameters that an estimate reads; nothing else influences the tallies.
struct FilterParams {
  std::vector<int64_t> coefs;  ///< expanded coefficient list, in tap order
  int64_t add_term = 0;        ///< additive output term
  int64_t in_min = 0;          ///< input range bound as typed (either order)
  int64_t in_max = 0;          ///< the other input range bound
  int64_t decim = 1;           ///< decimation factor, at least 1
  int64_t interp = 1;       ///< interpolation factor: output samples per input sample, at least 1
  double dc_gain = 0.0;     ///< DC gain factor applied to the coefficient sum
  uint8_t output_bits = 0;  ///< output bits kept, the top ones; 0 keeps every bit
  Rounding rounding = Rounding::kTruncate;  ///< how the kept output bits are rounded
  /// With output bits: the partial-sum registers drop low bits while the output errs by at most
  /// this many output LSBs; 0 keeps them whole.
  double prune_lsb = 0.0;

  friend bool operator==(const FilterParams&, const FilterParams&) = default;
};

}  // namespace ventaric
