#include "engine/recode_taps.h"

#include <algorithm>

#include "engine/encode_digits.h"
#include "engine/instance_store.h"
#include "engine/pattern_walker.h"

namespace ventaric {

namespace {

// The bit position of the first (most significant) digit of a string of at least one code.
unsigned TopPosition(const DigitString& digits) {
  unsigned top = 0;
  ForEachDigit(digits, [&top](size_t, Digit digit) { top = digit.position; });
  return top;
}

// The dictionary is sized for the taps' patterns up front, so that it does not grow on the way:
// for each length, as many keys as patterns, or as distinct strings, whichever is fewer (short
// patterns repeat a great deal).
void ReserveForTaps(ExpressionSet& set) {
  CountsByLength patterns{};
  uint64_t instance_slots = 0;
  unsigned top = 0;
  for (const TExp* tap : set.by_index) {
    const DigitString& d = tap->digits;
    const CountsByLength& counts = PatternCountsByLength(d.size());
    for (size_t codes = 0; codes < counts.size(); ++codes) patterns[codes] += counts[codes];
    instance_slots += InstanceStore::SlotsFor(d.size());
    if (d.size() >= 2) top = std::max(top, TopPosition(d));
  }
  for (size_t codes = 1; codes < patterns.size(); ++codes) {
    patterns[codes] = std::min(patterns[codes], DistinctPatternStrings(codes, top));
  }
  set.patterns.Reserve(patterns, instance_slots);
}

}  // namespace

void RecodeTaps(ExpressionSet& set, const std::vector<int64_t>& taps) {
  set.tap_cnt = static_cast<int32_t>(taps.size());
  set.by_index.reserve(taps.size());
  for (const int64_t c : taps) {
    TExp& tap = set.arena.NewExp();
    tap.digits = EncodeDigits(c);
    set.Push(tap);
  }
  ReserveForTaps(set);
  for (TExp* tap : set.by_index) set.patterns.EnumPatterns(*tap);
}

}  // namespace ventaric
