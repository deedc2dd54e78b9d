#pragma once

#include <string>
#include <vector>

namespace ventaric {

/// A tick of a frequency axis: where it lies and what it says.
struct FrequencyTick {
  double position;   ///< the fraction of the axis, 0 at 0 Hz to 1 at half the sample rate
  std::string text;  ///< the frequency in the axis's unit, up to six significant digits
};

/// The frequency axis of a response plot, from 0 to half the sample rate.
struct FrequencyAxis {
  /// "MHz" while half the sample rate lies from 0.001 to 99 999 MHz; else "mHz", "Hz", "kHz",
  /// "GHz" or "THz", and beyond those "×10ⁿ MHz" (UTF-8, n a multiple of 3 in superscript), so
  /// that the ticks count from 1 to 999 of the unit.
  std::string unit;
  std::vector<FrequencyTick> ticks;  ///< from 0, ascending, none beyond half the sample rate
};

/// About `count` round ticks (1, 2 or 5 times a power of ten apart) from 0 to half of
/// `fs_mhz`, which may be any finite double above 0: the ticks are counted in the unit and
/// placed as fractions, so that neither the largest nor the smallest sample rate overflows or
/// vanishes on the way.
FrequencyAxis FrequencyTicks(double fs_mhz, int count);

}  // namespace ventaric
