/*
 * Sizes the word of a weighted sample sum by finding its smallest and largest value, then the bits
 * in which values between them can differ. Two rule sets share this shape: one lets the bounds
 * wrap and caps the width, the other gives up with a fixed refusal as soon as a step or the width
 * goes out of range.
 */
#include "cost/sum_range.h"

#include <bit>
#include <optional>

#include "cost/sum_bounds.h"
#include "cost/word_width.h"

namespace ventaric {
namespace {

constexpr SumRange kDoesNotFit{0, 0, false, false};

SumRange DocumentedRange(const MultTotals& m, uint64_t c, int64_t lo, int64_t hi, uint64_t slack) {
  SumBounds b = BoundsOf(m, c, lo, hi);
  // Slack is only ever subtracted, so it lowers the minimum and leaves the maximum alone.
  b.min -= slack;
  const bool changes_sign = b.ChangesSign();
  // With one sign throughout, bits above the highest differing bit are constant: bounds 100..103
  // give x = 3, width 2 and upper 100.
  const uint64_t x = changes_sign ? SignedSpan(b) : b.max ^ b.min;
  const uint8_t width = WordWidth(x);
  const uint64_t k = changes_sign ? 0 : b.max;
  // Beyond 64 bits the wrapped bounds describe another sum; the counting goes on regardless.
  const bool fits = static_cast<int64_t>(x) >= 0 && BoundsFit(m, c, lo, hi);
  return {width, k & ~LowBits(width), changes_sign, fits};
}

std::optional<int64_t> CheckedBound(int64_t pos, int64_t p, int64_t neg, int64_t n, int64_t c) {
  int64_t pp = 0;
  int64_t nn = 0;
  int64_t sum = 0;
  if (__builtin_mul_overflow(pos, p, &pp) || __builtin_mul_overflow(neg, n, &nn) ||
      __builtin_sub_overflow(pp, nn, &sum) || __builtin_sub_overflow(sum, c, &sum)) {
    return std::nullopt;
  }
  return sum;
}

// The bounds without wrapping, every step in 64 bits: nullopt when a step leaves them.
std::optional<SumBounds> ExactBounds(const MultTotals& m, uint64_t c, int64_t lo, int64_t hi,
                                     uint64_t slack) {
  if (m.pos > INT64_MAX || -m.neg > INT64_MAX) return std::nullopt;
  const auto pos = static_cast<int64_t>(m.pos);
  const auto neg = static_cast<int64_t>(-m.neg);
  const auto k = static_cast<int64_t>(c);
  // The minimum pairs positive multipliers with lo and negative ones with hi; the maximum swaps
  // them.
  std::optional<int64_t> min = CheckedBound(pos, lo, neg, hi, k);
  const std::optional<int64_t> max = CheckedBound(pos, hi, neg, lo, k);
  if (!min || !max || slack > INT64_MAX) return std::nullopt;
  if (__builtin_sub_overflow(*min, static_cast<int64_t>(slack), &*min)) return std::nullopt;
  return SumBounds{static_cast<uint64_t>(*min), static_cast<uint64_t>(*max)};
}

SumRange ExactRange(const MultTotals& m, uint64_t c, int64_t lo, int64_t hi, uint64_t slack) {
  const std::optional<SumBounds> b = ExactBounds(m, c, lo, hi, slack);
  if (!b) return kDoesNotFit;
  const bool changes_sign = b->ChangesSign();
  // The added one matters only for bounds -1..0, whose span of 0 would otherwise get no sign bit.
  const uint64_t x = changes_sign ? SignedSpan(*b) + 1 : b->max ^ b->min;
  // Refuses a width above kMaxWidth, where WordWidth would cap it.
  if ((x >> kMaxWidth) != 0) return kDoesNotFit;
  const auto width = static_cast<uint8_t>(std::bit_width(x));
  return {width, changes_sign ? 0 : b->max & ~LowBits(width), changes_sign, true};
}

}  // namespace

SumRange RangeOf(SumRules rules, const MultTotals& m, uint64_t c, int64_t lo, int64_t hi,
                 uint64_t slack) {
  return rules == SumRules::kDocumented ? DocumentedRange(m, c, lo, hi, slack)
                                        : ExactRange(m, c, lo, hi, slack);
}

}  // namespace ventaric
