#include "engine/encode_digits.h"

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
  for (int budget = 64; (carry == 1 || v != 0) && budget > 0; --budget) {
    if (Bit(v, 0) == carry) {
      ++run;
    } else {
      carry = CarryAfterDigit(v);
      reversed.push_back(static_cast<uint8_t>(run + (carry == 1 ? kNegativeBit : 0)));
      run = 0;
    }
    v >>= 1;
  }
  reversed.Reverse();
  return reversed;
}

}  // namespace ventaric
