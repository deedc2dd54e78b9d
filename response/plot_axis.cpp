/*
 * Picks a round tick step and widens the range to whole multiples of it.
 */
#include "response/plot_axis.h"

#include <cmath>

namespace ventaric {

AxisTicks RoundTicks(double lo, double hi, int count) {
  if (hi <= lo) hi = lo + (lo == 0 ? 1 : std::fabs(lo) * 0.1);
  const double rough = (hi - lo) / count;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = 10 * power;
  // For 0 to 50 and a count of 4, rough is 12.5 and power 10: 10 falls short, so the step is 20
  // and the ticks end at 60.
  for (const double factor : {1.0, 2.0, 5.0}) {
    if (factor * power >= rough) {
      step = factor * power;
      break;
    }
  }
  AxisTicks axis{std::floor(lo / step) * step, std::ceil(hi / step) * step, step, {}};
  const auto steps = static_cast<int>(std::lround((axis.high - axis.low) / step));
  for (int k = 0; k <= steps; ++k) axis.ticks.push_back(axis.low + k * step);
  return axis;
}

}  // namespace ventaric
