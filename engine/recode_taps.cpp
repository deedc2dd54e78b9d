#include "engine/recode_taps.h"

#include "engine/encode_digits.h"

namespace ventaric {

void RecodeTaps(ExpressionSet& set, const std::vector<int64_t>& taps) {
  set.tap_cnt = static_cast<int32_t>(taps.size());
  for (const int64_t c : taps) {
    TExp& tap = set.arena.NewExp();
    tap.digits = EncodeDigits(c);
    set.Push(tap);
    set.patterns.EnumPatterns(tap);
  }
}

}  // namespace ventaric
