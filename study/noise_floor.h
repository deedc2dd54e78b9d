#pragma once

#include <optional>

#include "estimate/estimate_trace.h"

namespace ventaric {

/// The level in dB of the output's rounding noise against a full-scale input sine (amplitude
/// half the input range) at the gain `zero_db_gain` (the integer taps' gain that 0 dB of a
/// response plot stands for): 10 log10(noise / ((A g)^2 / 2)), the noise in the units of the
/// full-precision output. Nullopt when the trace keeps every output bit, or without gain.
std::optional<double> NoiseFloorDb(const EstimateTrace& trace, double zero_db_gain);

}  // namespace ventaric
