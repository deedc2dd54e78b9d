/*
 * Packs the digits a mask picks into a key, working from the lowest picked digit up; PatternString
 * unpacks that same key, so both forms agree.
 */
#include "engine/pattern_string.h"

#include <bit>

namespace ventaric {

DigitPlaces::DigitPlaces(const DigitString& digits) {
  ForEachDigit(digits, [this](size_t k, Digit digit) {
    position[k] = static_cast<uint8_t>(digit.position);
    if (digit.negative) negative |= uint64_t{1} << k;
  });
}

PatternKey KeyOf(const DigitPlaces& places, uint64_t mask) {
  const auto reference = static_cast<unsigned>(std::countr_zero(mask));
  PatternKey key = kEmptyPatternKey;
  size_t codes = 0;
  unsigned lower = reference;
  // The reference digit gets no code of its own: digits of equal sign at positions 0, 2 and 5 give
  // code 1, then code 2 in front.
  for (uint64_t rest = mask & (mask - 1); rest != 0; rest &= rest - 1) {
    const auto upper = static_cast<unsigned>(std::countr_zero(rest));
    key = PrependCode(key, codes++, PatternCode(places, upper, lower, reference));
    lower = upper;
  }
  return key;
}

DigitString PatternString(const DigitString& digits, uint64_t mask) {
  return UnpackPattern(KeyOf(DigitPlaces(digits), mask));
}

}  // namespace ventaric
