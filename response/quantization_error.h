#pragma once

#include <span>

#include "response/filter_response.h"

namespace ventaric {

/// The peak quantization error in dB: the largest |H_q - scale H_r| over frequency relative to
/// the largest |scale H_r|, where H_q is the response of `quantized` and H_r that of
/// `reference`, tap by tap the real values that `quantized` rounds after multiplying them by
/// `scale` (> 0). The figure does not depend on the scale itself; -infinity when the quantized
/// taps equal the scaled reference.
double QuantizationErrorDb(std::span<const double> quantized, const FilterResponse& reference,
                           double scale);

}  // namespace ventaric
