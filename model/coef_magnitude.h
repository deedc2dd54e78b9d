#pragma once

#include <bit>
#include <cstdint>

namespace ventaric {

/// |c| as an unsigned value (2^63 for the most negative c).
inline uint64_t Magnitude(int64_t c) {
  const auto u = static_cast<uint64_t>(c);
  return c < 0 ? 0 - u : u;
}

/// |c| without its trailing zero bits: the odd constant a multiplication by c needs, shifts
/// aside (0 for c = 0).
inline uint64_t OddPart(int64_t c) {
  const uint64_t magnitude = Magnitude(c);
  return magnitude == 0 ? 0 : magnitude >> std::countr_zero(magnitude);
}

}  // namespace ventaric
