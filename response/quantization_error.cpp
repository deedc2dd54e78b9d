#include "response/quantization_error.h"

#include <algorithm>
#include <vector>

#include "response/decibels.h"
#include "response/magnitude_spectrum.h"

namespace ventaric {

// The responses are linear in the taps: the error's response is that of the taps' differences.
double QuantizationErrorDb(std::span<const double> quantized, const FilterResponse& reference,
                           double scale) {
  const std::vector<double>& real = reference.taps();
  std::vector<double> error(std::max(quantized.size(), real.size()), 0.0);
  for (size_t n = 0; n < quantized.size(); ++n) error[n] = quantized[n];
  for (size_t n = 0; n < real.size(); ++n) error[n] -= scale * real[n];
  const std::vector<double> spectrum = MagnitudeSpectrum(error, reference.intervals());
  const double peak = *std::max_element(spectrum.begin(), spectrum.end());
  return DecibelsOf(peak / (scale * reference.Peak()));
}

}  // namespace ventaric
