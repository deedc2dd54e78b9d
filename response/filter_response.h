#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace ventaric {

/// A band of frequencies in cycles per sample, 0 <= low < high <= 0.5, both edges included.
struct Band {
  double low;
  double high;
};

/// A filter's taps and the magnitude of its frequency response on the dense grid of
/// GridIntervals(taps) intervals from 0 to half the sample rate. The magnitude is that of the
/// taps as given: an integer filter's response is its real-valued gain, not normalised.
class FilterResponse {
 public:
  /// Computes the response of `taps` (any length, at least one).
  explicit FilterResponse(std::vector<double> taps);

  const std::vector<double>& taps() const { return taps_; }
  /// |H| at GridFrequency(k, intervals()), k = 0 .. intervals().
  const std::vector<double>& magnitude() const { return magnitude_; }
  size_t intervals() const { return magnitude_.size() - 1; }

  /// The largest |H| on the grid.
  double Peak() const { return peak_; }
  /// The largest |H| in `band`: on the grid points inside it and, exactly, at both edges.
  double BandPeak(Band band) const;
  /// The smallest |H| in `band`, taken as BandPeak takes the largest.
  double BandTrough(Band band) const;

 private:
  /// The grid points of the band and its two edges, each given to `visit` as a magnitude.
  template <class Visit>
  void ForEachInBand(Band band, Visit visit) const;

  std::vector<double> taps_;
  std::vector<double> magnitude_;
  double peak_ = 0.0;
};

/// The integer taps as reals, for FilterResponse.
std::vector<double> AsReals(std::span<const int64_t> taps);

}  // namespace ventaric
