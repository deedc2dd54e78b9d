#include "study/scale_search.h"

#include <algorithm>
#include <cmath>

#include "engine/encode_digits.h"

namespace ventaric {

double FullScale(std::span<const double> taps, int bits) {
  double largest = 0.0;
  for (const double t : taps) largest = std::max(largest, std::fabs(t));
  if (largest == 0.0) return 0.0;
  return (std::ldexp(1.0, bits - 1) - 1.0) / largest;
}

std::vector<int64_t> RoundTaps(std::span<const double> taps, double scale) {
  std::vector<int64_t> rounded;
  rounded.reserve(taps.size());
  for (const double t : taps) rounded.push_back(static_cast<int64_t>(std::llround(t * scale)));
  return rounded;
}

int64_t NonzeroDigits(std::span<const int64_t> taps) {
  int64_t digits = 0;
  for (const int64_t t : taps) {
    if (t != 0) digits += static_cast<int64_t>(EncodeDigits(t).size());
  }
  return digits;
}

ScaledTaps MeasureScaled(std::span<const double> taps, const FilterResponse& reference,
                         const ResponseGoals& goals, int bits, double scale) {
  ScaledTaps scaled{bits, scale, RoundTaps(taps, scale), 0, {}, false};
  scaled.digits = NonzeroDigits(scaled.taps);
  const FilterResponse response(AsReals(scaled.taps));
  const ResponseFigures figures = FiguresOf(response, &reference, scale, goals.Bands());
  scaled.margins = MarginsOf(goals, figures);
  scaled.meets = MeetsAll(scaled.margins);
  return scaled;
}

std::vector<ScaledTaps> ScaleCandidates(std::span<const double> taps,
                                        const FilterResponse& reference, const ResponseGoals& goals,
                                        int bits, const ScaleRange& range) {
  const double full = FullScale(taps, bits);
  std::vector<ScaledTaps> scaled;
  std::vector<int64_t> last;
  for (int k = 0; k <= range.steps; ++k) {
    const double scale = full * (1.0 - range.span * k / std::max(range.steps, 1));
    std::vector<int64_t> rounded = RoundTaps(taps, scale);
    if (k > 0 && rounded == last) continue;
    scaled.push_back(MeasureScaled(taps, reference, goals, bits, scale));
    last = std::move(rounded);
  }
  return scaled;
}

const ScaledTaps* FewestDigits(const std::vector<ScaledTaps>& scaled) {
  const ScaledTaps* best = nullptr;
  for (const ScaledTaps& s : scaled) {
    if (s.meets && (best == nullptr || s.digits < best->digits)) best = &s;
  }
  return best;
}

}  // namespace ventaric
