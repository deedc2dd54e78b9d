#pragma once

#include <cstdint>

namespace ventaric {

/// A 128-bit integer, wide enough to form the exact bounds of any sum the counting wraps.
__extension__ using WideInt = __int128;

/// The totals of a sum's positive and of its negative multipliers, every multiplier read as a
/// signed 64-bit value, formed exactly: all that the range of the sum depends on when every
/// sample lies in one interval.
struct MultTotals {
  WideInt pos = 0;  ///< at most 2^21 samples of at most 2^63 each: far inside 128 bits
  WideInt neg = 0;

  void Add(uint64_t m) {
    const auto v = static_cast<int64_t>(m);
    (v >= 0 ? pos : neg) += v;
  }

  MultTotals& operator+=(const MultTotals& other) {
    pos += other.pos;
    neg += other.neg;
    return *this;
  }

  /// The totals of every multiplier times 2^shift, negated when `negative`. Exact while every
  /// multiplier stays below 2^63 in magnitude once shifted (no sign changes on the way).
  MultTotals Scaled(uint8_t shift, bool negative) const {
    const WideInt p = pos * (WideInt{1} << shift);
    const WideInt n = neg * (WideInt{1} << shift);
    return negative ? MultTotals{-n, -p} : MultTotals{p, n};
  }

  friend bool operator==(const MultTotals&, const MultTotals&) = default;
};

}  // namespace ventaric
