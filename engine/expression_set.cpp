#include "engine/expression_set.h"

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

/// What the dictionary is sized for up front.
struct DictionarySize {
  CountsByLength patterns{};
  uint64_t instance_slots = 0;
};

// The dictionary is sized for the taps' patterns up front, so that it does not grow on the way:
// for each length, as many keys as patterns, or as distinct strings, whichever is fewer (short
// patterns repeat a great deal).
DictionarySize SizeForTaps(const std::vector<TExp*>& taps) {
  DictionarySize size;
  unsigned top = 0;
  for (const TExp* tap : taps) {
    const DigitString& d = tap->digits;
    const CountsByLength& counts = PatternCountsByLength(d.size());
    for (size_t codes = 0; codes < counts.size(); ++codes) size.patterns[codes] += counts[codes];
    size.instance_slots += InstanceStore::SlotsFor(d.size());
    if (d.size() >= 2) top = std::max(top, TopPosition(d));
  }
  for (size_t codes = 1; codes < size.patterns.size(); ++codes) {
    size.patterns[codes] = std::min(size.patterns[codes], DistinctPatternStrings(codes, top));
  }
  return size;
}

PatternDictionary SizedDictionary(RecordArena& arena, const std::vector<TExp*>& taps) {
  const DictionarySize size = SizeForTaps(taps);
  return PatternDictionary(arena, size.patterns, size.instance_slots);
}

}  // namespace

ExpressionSet::ExpressionSet(const std::vector<int64_t>& taps)
    : tap_cnt_(static_cast<int32_t>(taps.size())),
      patterns_(SizedDictionary(arena_, RecodeTaps(taps))) {
  for (TExp* tap : by_index_) patterns_.EnumPatterns(*tap);
}

void ExpressionSet::Push(TExp& s) {
  s.index = exp_cnt_++;
  s.next = exps_;
  exps_ = &s;
  by_index_.push_back(&s);
}

// Runs while the set is constructed, before the dictionary: it touches only the members above it.
const std::vector<TExp*>& ExpressionSet::RecodeTaps(const std::vector<int64_t>& taps) {
  by_index_.reserve(taps.size());
  for (const int64_t c : taps) {
    TExp& tap = arena_.NewExp();
    tap.digits = EncodeDigits(c);
    Push(tap);
  }
  return by_index_;
}

}  // namespace ventaric
