#include "response/band_figures.h"

#include <algorithm>
#include <cmath>

#include "response/decibels.h"

namespace ventaric {

double StopbandAttenuationDb(const FilterResponse& response, Band band) {
  const double band_peak = response.BandPeak(band);
  // An edge evaluated exactly may lie a little above the grid's peak.
  return DecibelsOf(std::max(response.Peak(), band_peak) / band_peak);
}

double PassbandRippleDb(const FilterResponse& response, Band band) {
  return DecibelsOf(response.BandPeak(band) / response.BandTrough(band));
}

}  // namespace ventaric
