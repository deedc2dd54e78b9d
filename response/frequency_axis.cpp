#include "response/frequency_axis.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "response/plot_axis.h"

namespace ventaric {
namespace {

// Half the sample rate is shown in MHz from 10^kLowestMhz up to below 10^(kHighestMhz + 1).
constexpr int kLowestMhz = -3;
constexpr int kHighestMhz = 4;

/// Units of 10^(3k) MHz that have a name of their own, from 10^-9 MHz (mHz) up.
constexpr int kFirstNamed = -9;
constexpr std::array<std::string_view, 6> kNamedUnits = {"mHz", "Hz", "kHz", "MHz", "GHz", "THz"};

/// `value` times 10^exponent, in two steps so that no factor leaves the double range.
double ScaledByPowerOfTen(double value, int exponent) {
  const int half = exponent / 2;
  return value * std::pow(10.0, half) * std::pow(10.0, exponent - half);
}

std::string Superscript(int number) {
  constexpr std::array<std::string_view, 10> kDigits = {"\u2070", "\u00B9", "\u00B2", "\u00B3",
                                                        "\u2074", "\u2075", "\u2076", "\u2077",
                                                        "\u2078", "\u2079"};
  std::string text = number < 0 ? "\u207B" : "";
  for (const char digit : std::to_string(std::abs(number))) {
    text += kDigits[static_cast<size_t>(digit - '0')];
  }
  return text;
}

std::string UnitName(int exponent) {
  const int index = (exponent - kFirstNamed) / 3;
  if (exponent >= kFirstNamed && index < static_cast<int>(kNamedUnits.size())) {
    return std::string(kNamedUnits[static_cast<size_t>(index)]);
  }
  return "\u00D710" + Superscript(exponent) + " MHz";
}

/// The unit's power of ten: 0 (MHz) in the usual range, else the multiple of 3 that leaves
/// half the sample rate from 1 to below 1000 of the unit.
int UnitExponent(double fs_mhz) {
  // From fs rather than fs / 2, which is 0 for the smallest double.
  const auto decade = static_cast<int>(std::floor(std::log10(fs_mhz) - std::log10(2.0)));
  if (decade >= kLowestMhz && decade <= kHighestMhz) return 0;
  return 3 * static_cast<int>(std::floor(decade / 3.0));
}

std::string TickText(double value) {
  std::array<char, 32> text{};
  const auto result =
      std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::general, 6);
  return {text.data(), result.ptr};
}

}  // namespace

FrequencyAxis FrequencyTicks(double fs_mhz, int count) {
  const int exponent = UnitExponent(fs_mhz);
  const double nyquist = ScaledByPowerOfTen(fs_mhz, -exponent) / 2;
  FrequencyAxis axis{UnitName(exponent), {}};
  for (const double tick : RoundTicks(0, nyquist, count).ticks) {
    if (tick > nyquist * (1 + 1e-9)) break;
    axis.ticks.push_back({std::min(tick / nyquist, 1.0), TickText(tick)});
  }
  return axis;
}

}  // namespace ventaric
