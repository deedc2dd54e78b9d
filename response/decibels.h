#pragma once

#include <vector>

namespace ventaric {

/// 20 log10(ratio): a ratio of magnitudes in dB; -infinity for 0, NaN for NaN (0 / 0).
double DecibelsOf(double ratio);

/// Each magnitude relative to `reference` (> 0), in dB: what a response plot draws, with 0 dB
/// at `reference`. A magnitude of 0 gives -infinity.
std::vector<double> DecibelCurve(const std::vector<double>& magnitude, double reference);

}  // namespace ventaric
