#pragma once

#include <cstdint>

#include "cost/mult_totals.h"

namespace ventaric {

/// How an adder keeps its constant and sizes its word.
///
/// kDocumented: the estimate's own rules. Bounds wrap modulo 2^64 and widths stop at 62; the
/// subtracted sum keeps each term's constant unshifted, and its constant upper bits are added to
/// the target's constant.
///
/// kExact: the circuit's. Bounds are exact or the sum is refused; the subtracted sum holds its
/// terms shifted, constants included; its constant upper bits, dropped before the inversion,
/// lower the target's constant; a sum that changes sign has a sign bit.
enum class SumRules { kDocumented, kExact };

/// The word of a sum: its width, and the constant bits at and above it.
struct SumRange {
  uint8_t width = 0;
  uint64_t upper = 0;         ///< constant bits at and above the width (0 for a signed word)
  bool changes_sign = false;  ///< the word is two's complement
  bool fits = true;  ///< false: the bounds leave 64 bits (kDocumented: the width follows them
                     ///< wrapped) or the word more than 62 bits (kExact: no word is given)
};

/// The word of the sum of m[t] x sample_t - c - e with every sample in lo..hi (lo >= 0) and e
/// in 0..slack (what truncated terms lost); `m` gives the totals of the multipliers.
SumRange RangeOf(SumRules rules, const MultTotals& m, uint64_t c, int64_t lo, int64_t hi,
                 uint64_t slack = 0);

}  // namespace ventaric
