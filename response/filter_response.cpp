/*
 * Computes a filter's magnitude response once, at construction, and answers band queries from that
 * stored grid plus direct sums at the band's edges.
 */
#include "response/filter_response.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "response/frequency_grid.h"
#include "response/magnitude_spectrum.h"

namespace ventaric {

// The spectrum is computed from taps_, so taps_ must stay declared before magnitude_.
FilterResponse::FilterResponse(std::vector<double> taps)
    : taps_(std::move(taps)), magnitude_(MagnitudeSpectrum(taps_, GridIntervals(taps_.size()))) {
  peak_ = *std::max_element(magnitude_.begin(), magnitude_.end());
}

template <class Visit>
void FilterResponse::ForEachInBand(Band band, Visit visit) const {
  // Point k lies at k / scale: with 8192 intervals, a low edge of 0.1 gives 1638.4, so first is
  // 1639.
  const auto scale = static_cast<double>(2 * intervals());
  const auto first = static_cast<size_t>(std::ceil(band.low * scale));
  const auto last = std::min(static_cast<size_t>(std::floor(band.high * scale)), intervals());
  for (size_t k = first; k <= last; ++k) visit(magnitude_[k]);
  // A band that falls between two grid points skips the loop but still gets its edges.
  visit(MagnitudeAt(taps_, band.low));
  visit(MagnitudeAt(taps_, band.high));
}

double FilterResponse::BandPeak(Band band) const {
  double peak = 0.0;
  ForEachInBand(band, [&peak](double m) { peak = std::max(peak, m); });
  return peak;
}

double FilterResponse::BandTrough(Band band) const {
  double trough = std::numeric_limits<double>::infinity();
  ForEachInBand(band, [&trough](double m) { trough = std::min(trough, m); });
  return trough;
}

std::vector<double> AsReals(std::span<const int64_t> taps) { return {taps.begin(), taps.end()}; }

}  // namespace ventaric
