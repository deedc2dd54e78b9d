#pragma once

#include "response/filter_response.h"

namespace ventaric {

/// How far the response in `band` stays below the filter's peak, in dB, as a positive number:
/// 20 log10(peak over all frequencies / largest |H| in the band). Infinite when the band's
/// response is 0 throughout; NaN for a filter without response (every tap 0).
double StopbandAttenuationDb(const FilterResponse& response, Band band);

/// The passband ripple in dB, peak to peak: 20 log10(largest / smallest |H| in `band`).
/// Infinite when the response reaches 0 inside the band; NaN for a filter without response.
double PassbandRippleDb(const FilterResponse& response, Band band);

}  // namespace ventaric
