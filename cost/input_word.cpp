/*
 * Turns the filter's input range into the narrow non-negative word the adders see, and gathers
 * everything that removes into one constant output offset. FixInputWord first rounds the DC term,
 * which may throw, then reduces the range and folds the resulting base, times the coefficient sum,
 * into the offset.
 */
#include "cost/input_word.h"

#include <cmath>
#include <limits>

#include "cost/word_width.h"
#include "model/estimate_error.h"

namespace ventaric {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the DC term needs the x87 extended format with a 64-bit significand");

namespace {

// The smallest power of two P (up to 2^62) that makes lo + P non-negative and exceeds hi.
uint64_t SignedRangeShift(int64_t lo, int64_t hi) {
  uint64_t p = 1;
  for (uint8_t w = 0; w < kMaxWidth; ++w, p <<= 1) {
    if (static_cast<int64_t>(static_cast<uint64_t>(lo) + p) >= 0 && static_cast<int64_t>(p) > hi) {
      break;
    }
  }
  return p;
}

}  // namespace

int64_t RoundDcTerm(uint64_t coef_sum, double dc_gain) {
  // The sum is read as two's complement, so 2^64 - 1 counts as -1.
  const long double product =
      static_cast<long double>(static_cast<int64_t>(coef_sum)) * static_cast<long double>(dc_gain);
  const long double rounded = std::nearbyint(product);
  constexpr long double kLimit = 0x1p63L;
  // Written negated so that NaN, which fails both comparisons, also throws.
  if (!(rounded >= -kLimit && rounded < kLimit)) throw InvalidFloatingPointOperation();
  return static_cast<int64_t>(rounded);
}

InputWord ReduceInputRange(int64_t in_min, int64_t in_max) {
  InputWord word;
  word.in_lo = in_min > in_max ? in_max : in_min;
  word.in_hi = in_min > in_max ? in_min : in_max;
  uint64_t lo = static_cast<uint64_t>(word.in_lo);
  uint64_t hi = static_cast<uint64_t>(word.in_hi);
  uint64_t base = 0;
  if (word.in_lo < 0 && word.in_hi >= 0) {
    word.signed_input = true;
    // For -3..5, p is 8: the range becomes 5..13 and base -8.
    const uint64_t p = SignedRangeShift(word.in_lo, word.in_hi);
    lo += p;
    hi += p;
    base = 0 - p;
  }
  word.in_width = WordWidth(lo ^ hi);
  // Bits above the highest differing one are equal in every sample: 100..103 differs in two bits,
  // leaving 0..3 and base 100.
  const uint64_t common = lo & ~LowBits(word.in_width);
  word.in_lo = static_cast<int64_t>(lo - common);
  word.in_hi = static_cast<int64_t>(hi - common);
  word.in_base = static_cast<int64_t>(base + common);
  return word;
}

InputWord FixInputWord(const FilterParams& params, uint64_t coef_sum) {
  const int64_t dc_term = RoundDcTerm(coef_sum, params.dc_gain);
  InputWord word = ReduceInputRange(params.in_min, params.in_max);
  // Unsigned arithmetic wraps modulo 2^64, so negative addends and bases stay correct.
  word.out_offset = static_cast<uint64_t>(params.add_term) + static_cast<uint64_t>(dc_term) +
                    coef_sum * static_cast<uint64_t>(word.in_base);
  return word;
}

}  // namespace ventaric
