#pragma once

#include <cstdint>

#include "engine/records.h"

namespace ventaric {

/// The lowest digit that an instance covers: its bit position and its sign.
struct LowestDigit {
  uint8_t shift;  ///< bit position of the digit in the expression
  bool negative;  ///< the digit is -1
};

/// Finds the lowest digit of `digits` covered by `mask` (mask must not be 0), stepping from the
/// last code towards the front in 8-bit arithmetic.
inline LowestDigit LowestCoveredDigit(const DigitString& digits, uint64_t mask) {
  size_t k = 0;
  uint8_t v = digits.FromEnd(0);
  while ((mask & 1U) == 0) {
    ++k;
    v = static_cast<uint8_t>((v & kGapBits) + digits.FromEnd(k) + 1);
    mask >>= 1;
  }
  return {static_cast<uint8_t>(v & kGapBits), (v & kNegativeBit) != 0};
}

/// The sign of an instance as the expression holding it contributes it: the lowest covered
/// digit's sign, inverted when that expression stands for its negation.
inline bool EffectiveSignNegative(const TExp& holder, const LowestDigit& lowest) {
  return lowest.negative != (holder.neg == 1);
}

/// EffectiveSignNegative of the instance that covers `mask` in `holder`.
inline bool EffectiveSignNegative(const TExp& holder, uint64_t mask) {
  return EffectiveSignNegative(holder, LowestCoveredDigit(holder.digits, mask));
}

/// Whether an instance is subtracted in the sum that builds its holder: its effective sign
/// disagrees with the polarity of the subexpression it instantiates.
inline bool InstanceSubtracted(bool effective_negative, uint8_t owner_neg) {
  return effective_negative == (owner_neg == 0);
}

}  // namespace ventaric
