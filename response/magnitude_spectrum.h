#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace ventaric {

/// |H| of the filter `taps` at the `intervals` + 1 points k / (2 intervals) cycles per sample,
/// k = 0 .. intervals, by one real-input FFT of 2 intervals points (FFTW3). Taps beyond the
/// transform's length are folded onto it, which leaves these samples exact. Safe to call from
/// several threads at once.
std::vector<double> MagnitudeSpectrum(std::span<const double> taps, size_t intervals);

/// |H| of the filter `taps` at one frequency in cycles per sample, summed directly.
double MagnitudeAt(std::span<const double> taps, double frequency);

}  // namespace ventaric
