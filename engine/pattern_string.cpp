#include "engine/pattern_string.h"

namespace ventaric {

DigitPlaces::DigitPlaces(const DigitString& digits) {
  unsigned next = 0;  // the position of the next digit up, before its gap is added
  for (size_t k = 0; k < digits.size(); ++k) {
    const uint8_t code = digits.FromEnd(k);
    position[k] = static_cast<uint8_t>(next + (code & kGapBits));
    next = position[k] + 1U;
    if ((code & kNegativeBit) != 0) negative |= uint64_t{1} << k;
  }
}

PatternKey KeyOf(const DigitPlaces& places, uint64_t mask) {
  const auto reference = static_cast<unsigned>(__builtin_ctzll(mask));
  PatternKey key = kEmptyPatternKey;
  size_t codes = 0;
  unsigned lower = reference;
  for (uint64_t rest = mask & (mask - 1); rest != 0; rest &= rest - 1) {
    const auto upper = static_cast<unsigned>(__builtin_ctzll(rest));
    key = PrependCode(key, codes++, PatternCode(places, upper, lower, reference));
    lower = upper;
  }
  return key;
}

DigitString PatternString(const DigitString& digits, uint64_t mask) {
  return UnpackPattern(KeyOf(DigitPlaces(digits), mask));
}

}  // namespace ventaric
