#include "engine/recode_taps.h"

#include "engine/encode_digits.h"

namespace ventaric {

std::vector<DigitString> EncodeTaps(const std::vector<int64_t>& taps) {
  std::vector<DigitString> digits;
  digits.reserve(taps.size());
  for (const int64_t c : taps) digits.push_back(EncodeDigits(c));
  return digits;
}

void RecodeTaps(ExpressionSet& set, const std::vector<DigitString>& digits) {
  set.tap_cnt = static_cast<int32_t>(digits.size());
  for (const DigitString& d : digits) {
    TExp& tap = set.arena.NewExp();
    tap.digits = d;
    set.Push(tap);
    set.patterns.EnumPatterns(tap);
  }
}

}  // namespace ventaric
