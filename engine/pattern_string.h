#pragma once

#include <array>
#include <cstdint>

#include "engine/pattern_key.h"
#include "model/digit_string.h"

namespace ventaric {

/// The bit position and the sign of every digit of a digit string, counted from its end.
struct DigitPlaces {
  explicit DigitPlaces(const DigitString& digits);

  std::array<uint8_t, kMaxCodes> position{};  ///< position[k]: the k-th digit from the end
  uint64_t negative = 0;                      ///< bit k: the k-th digit from the end is -1
};

/// The code of picked digit `upper` in a pattern: its distance to the next lower picked digit
/// `lower` minus one, and bit 6 set when its sign differs from the reference digit's.
inline uint8_t PatternCode(const DigitPlaces& places, unsigned upper, unsigned lower,
                           unsigned reference) {
  const auto sign_differs =
      static_cast<uint8_t>(((places.negative >> upper) ^ (places.negative >> reference)) & 1U);
  return static_cast<uint8_t>(sign_differs << 6 |
                              (places.position[upper] - places.position[lower] - 1));
}

/// The key of the pattern string of the digits that `mask` picks (at least two).
PatternKey KeyOf(const DigitPlaces& places, uint64_t mask);

/// The pattern string of the digits of `digits` that `mask` picks (at least two).
DigitString PatternString(const DigitString& digits, uint64_t mask);

}  // namespace ventaric
