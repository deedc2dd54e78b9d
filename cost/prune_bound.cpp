#include "cost/prune_bound.h"

#include <cmath>

#include "cost/word_width.h"

namespace ventaric {
namespace {

// The error's mean below the filter's output in output LSBs of the rounding alone: truncation
// errs low by (1 - step) / 2 on average, rounding half up high by step / 2, half to even by 0.
double RoundingMeanBelow(const OutputCut& cut) {
  if (cut.drop == 0) return 0.0;
  const double step = std::ldexp(1.0, -cut.drop);
  switch (cut.rounding) {
    case Rounding::kTruncate:
      return (1.0 - step) / 2.0;
    case Rounding::kRound:
      return -step / 2.0;
    case Rounding::kConvergent:
      return 0.0;
  }
  return 0.0;
}

}  // namespace

uint64_t PrunedLoss(std::span<const uint8_t> drops) {
  uint64_t loss = 0;
  for (const uint8_t bits : drops) loss += LowBits(bits);
  return loss;
}

double TotalErrorLsb(const OutputCut& cut, uint64_t loss) {
  const auto lost = static_cast<long double>(loss);
  if (cut.drop == 0) return static_cast<double>(lost);
  const long double unit = std::ldexp(1.0L, cut.drop);
  const long double half = unit / 2;
  long double worst = 0;
  switch (cut.rounding) {
    case Rounding::kTruncate:
      worst = unit - 1 + lost;
      break;
    case Rounding::kRound:
      worst = loss == 0 ? half : half + lost - 1;
      break;
    case Rounding::kConvergent:
      worst = half + lost;
      break;
  }
  return static_cast<double>(worst / unit);
}

std::vector<uint8_t> ChooseDrops(std::span<const uint8_t> most, const OutputCut& cut,
                                 double limit_lsb) {
  std::vector<uint8_t> drops(most.size(), 0);
  uint64_t loss = 0;
  while (true) {
    size_t fewest = drops.size();
    for (size_t i = 0; i < drops.size(); ++i) {
      if (drops[i] < most[i] && (fewest == drops.size() || drops[i] < drops[fewest])) fewest = i;
    }
    if (fewest == drops.size()) return drops;
    const uint64_t more = loss + (uint64_t{1} << drops[fewest]);
    if (TotalErrorLsb(cut, more) > limit_lsb) return drops;
    loss = more;
    ++drops[fewest];
  }
}

RoundingError PrunedErrorOf(const OutputCut& cut, uint8_t bits, std::span<const uint8_t> drops) {
  RoundingError error = ErrorOf(cut, bits);
  const uint64_t loss = PrunedLoss(drops);
  if (loss == 0) return error;
  // Each register loses 0 .. 2^j - 1 units: mean (2^j - 1) / 2, variance (4^j - 1) / 12.
  double mean = 0.0;
  double variance = 0.0;
  for (const uint8_t j : drops) {
    const double values = std::ldexp(1.0, j);
    mean += (values - 1.0) / 2.0;
    variance += (values * values - 1.0) / 12.0;
  }
  const double unit = std::ldexp(1.0, cut.drop);
  mean /= unit;
  variance /= unit * unit;
  error.max_lsb = TotalErrorLsb(cut, loss);
  error.max_full_scale = error.max_lsb / std::ldexp(1.0, bits);
  error.noise_lsb2 += variance + mean * mean + 2.0 * RoundingMeanBelow(cut) * mean;
  error.snr_db = 10.0 * std::log10(std::ldexp(1.0, 2 * bits - 3) / error.noise_lsb2);
  return error;
}

}  // namespace ventaric
