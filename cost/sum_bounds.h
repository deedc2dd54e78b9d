#pragma once

#include <cstdint>

#include "cost/mult_totals.h"

namespace ventaric {

/// The smallest and largest value of a sum, two's complement, read as signed 64-bit values.
struct SumBounds {
  uint64_t min = 0;
  uint64_t max = 0;

  /// Whether the sum takes negative and non-negative values.
  bool ChangesSign() const {
    return static_cast<int64_t>(min) < 0 && static_cast<int64_t>(max) >= 0;
  }
};

/// Bounds of the sum of m[t] x sample_t - c with every sample in lo..hi (lo >= 0), wrapping
/// modulo 2^64; `m` gives the totals of the multipliers.
inline SumBounds BoundsOf(const MultTotals& m, uint64_t c, int64_t lo, int64_t hi) {
  const auto pos = static_cast<uint64_t>(m.pos);
  const auto neg = static_cast<uint64_t>(-m.neg);
  const auto ulo = static_cast<uint64_t>(lo);
  const auto uhi = static_cast<uint64_t>(hi);
  return {pos * ulo - neg * uhi - c, pos * uhi - neg * ulo - c};
}

/// Whether p x a + n x b - k, formed exactly, lies in the signed 64-bit range.
inline bool ExactlyIn64Bits(WideInt p, WideInt a, WideInt n, WideInt b, WideInt k) {
  WideInt pa = 0;
  WideInt nb = 0;
  WideInt sum = 0;
  if (__builtin_mul_overflow(p, a, &pa) || __builtin_mul_overflow(n, b, &nb) ||
      __builtin_add_overflow(pa, nb, &sum) || __builtin_sub_overflow(sum, k, &sum)) {
    return false;
  }
  return sum >= INT64_MIN && sum <= INT64_MAX;
}

/// Whether the exact bounds of the sum of m[t] x sample_t - c (m and c read as signed 64-bit
/// values, samples in lo..hi with lo >= 0) lie in the signed 64-bit range, so that BoundsOf
/// gives them without wrapping.
inline bool BoundsFit(const MultTotals& m, uint64_t c, int64_t lo, int64_t hi) {
  const auto k = static_cast<int64_t>(c);
  return ExactlyIn64Bits(m.pos, lo, m.neg, hi, k) && ExactlyIn64Bits(m.pos, hi, m.neg, lo, k);
}

/// Twice the larger magnitude of a sign-changing sum: 2 x max(-min - 1, max).
inline uint64_t SignedSpan(const SumBounds& b) {
  const uint64_t below = 0 - b.min - 1;
  return 2 * (static_cast<int64_t>(below) > static_cast<int64_t>(b.max) ? below : b.max);
}

}  // namespace ventaric
