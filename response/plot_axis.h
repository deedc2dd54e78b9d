#pragma once

#include <vector>

namespace ventaric {

/// The ticks of a plot axis: evenly spaced round numbers from `low` to `high`.
struct AxisTicks {
  double low;   ///< first tick, at or below the smallest value
  double high;  ///< last tick, at or above the largest value
  double step;  ///< 1, 2 or 5 times a power of ten
  std::vector<double> ticks;
};

/// About `count` ticks that cover `lo` to `hi` (lo <= hi, both finite) with round numbers.
AxisTicks RoundTicks(double lo, double hi, int count);

}  // namespace ventaric
