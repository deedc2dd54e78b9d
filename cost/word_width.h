#pragma once

#include <bit>
#include <cstdint>

namespace ventaric {

/// Widths never exceed this, so that every range, however close to the 64-bit limits, has one.
inline constexpr uint8_t kMaxWidth = 62;

/// The smallest w >= 0 with x < 2^w, x read as a signed 64-bit value (a negative x gives 0),
/// capped at kMaxWidth.
inline uint8_t WordWidth(uint64_t x) {
  if (static_cast<int64_t>(x) < 0) return 0;
  const auto width = static_cast<int>(std::bit_width(x));
  return static_cast<uint8_t>(width < kMaxWidth ? width : kMaxWidth);
}

/// 2^w - 1 for w up to 63.
inline uint64_t LowBits(uint8_t w) { return (uint64_t{1} << w) - 1; }

/// x shifted left by s positions; 0 once s reaches 64.
inline uint64_t ShiftLeft(uint64_t x, unsigned s) { return s >= 64 ? 0 : x << s; }

}  // namespace ventaric
