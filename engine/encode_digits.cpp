#include "engine/encode_digits.h"

#include <algorithm>
#include <bit>

namespace ventaric {

namespace {

uint64_t Bit(uint64_t v, int n) { return (v >> n) & 1U; }

// The carry after a digit at bit 0 of v: a run of ones continues upwards as a borrow, unless
// the two bits above the next one both break the run.
uint64_t CarryAfterDigit(uint64_t v) {
  const uint64_t b1 = Bit(v, 1);
  if (Bit(v, 2) != b1 && Bit(v, 3) != b1) return b1 ^ 1U;
  return b1;
}

}  // namespace

DigitString EncodeDigits(int64_t c) {
  uint64_t v = static_cast<uint64_t>(c);
  uint64_t carry = 0;
  uint8_t run = 0;
  DigitString reversed;  // least significant code first while building
  for (int budget = 64; (carry == 1 || v != 0) && budget > 0;) {
    // Bits equal to the carry only lengthen the gap to the next digit: a whole run of them is
    // passed at once (the sign bits of a negative value run to the top).
    const uint64_t others = carry == 1 ? ~v : v;
    const int same = others == 0 ? budget : std::min(std::countr_zero(others), budget);
    if (same > 0) {
      run = static_cast<uint8_t>(run + same);
      v = same == 64 ? 0 : v >> same;
      budget -= same;
      continue;
    }
    carry = CarryAfterDigit(v);
    reversed.push_back(static_cast<uint8_t>(run + (carry == 1 ? kNegativeBit : 0)));
    run = 0;
    v >>= 1;
    --budget;
  }
  reversed.Reverse();
  return reversed;
}

}  // namespace ventaric
