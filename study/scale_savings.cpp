#include "study/scale_savings.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "response/frequency_grid.h"
#include "study/response_figures.h"

namespace ventaric {
namespace {

/// The runs of grid points for which `inside(k)` holds, as bands, each at least `least` points.
template <class Inside>
std::vector<FrequencyBand> Runs(size_t intervals, size_t least, Inside inside) {
  std::vector<FrequencyBand> bands;
  size_t k = 0;
  while (k <= intervals) {
    if (!inside(k)) {
      ++k;
      continue;
    }
    const size_t first = k;
    while (k <= intervals && inside(k)) ++k;
    if (k - first < least) continue;
    const double low = GridFrequency(first, intervals);
    const double high = GridFrequency(k - 1, intervals);
    bands.push_back({low, high, {low, high}});
  }
  return bands;
}

std::vector<BandRequirement> Requiring(const std::vector<FrequencyBand>& bands,
                                       const std::vector<BandFigure>& figures) {
  std::vector<BandRequirement> requirements;
  for (size_t k = 0; k < bands.size(); ++k) requirements.push_back({bands[k], figures[k].db});
  return requirements;
}

}  // namespace

ResponseGoals OwnResponseGoals(const FilterResponse& response) {
  const std::vector<double>& magnitude = response.magnitude();
  const double peak = response.Peak();
  const size_t least = std::max<size_t>(response.intervals() / 64, 1);
  auto level = [&](size_t k) { return 20.0 * std::log10(magnitude[k] / peak); };
  const ResponseBands bands{
      Runs(response.intervals(), least, [&](size_t k) { return level(k) < kOwnStopbandDb; }),
      Runs(response.intervals(), least, [&](size_t k) { return level(k) > kOwnPassbandDb; }), 1.0};
  const ResponseFigures figures = FiguresOf(response, nullptr, 1.0, bands);
  return {Requiring(bands.stopbands, figures.stopbands),
          Requiring(bands.passbands, figures.passbands), 1.0};
}

ScaleSaving SavingOf(std::span<const double> taps, int bits, const ScaleRange& range) {
  const double full = FullScale(taps, bits);
  const std::vector<int64_t> full_taps = RoundTaps(taps, full);
  const FilterResponse full_response(AsReals(full_taps));
  const ResponseGoals goals = OwnResponseGoals(full_response);
  const FilterResponse reference(std::vector<double>(taps.begin(), taps.end()));
  const std::vector<ScaledTaps> scaled = ScaleCandidates(taps, reference, goals, bits, range);
  ScaleSaving saving{NonzeroDigits(full_taps), NonzeroDigits(full_taps), 1.0,
                     goals.stopbands.size(), goals.passbands.size()};
  if (const ScaledTaps* best = FewestDigits(scaled); best != nullptr) {
    saving.best_digits = best->digits;
    saving.best_scale_ratio = best->scale / full;
  }
  return saving;
}

}  // namespace ventaric
