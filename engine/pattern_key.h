#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "model/digit_string.h"

namespace ventaric {

/// A pattern string packed 7 bits per code, its front code highest and its last code in bits 0
/// to 6, under a sentinel bit just above the codes (so no key is 0). Patterns have at most 15
/// codes, so 106 bits suffice; up to 9 codes the key fits in 64 bits.
__extension__ typedef unsigned __int128 PatternKey;

inline constexpr unsigned kBitsPerCode = 7;

/// The longest pattern string: a pattern of a string of up to 16 codes leaves out at least one
/// of its digits, and longer strings pick at most 8 digits.
inline constexpr size_t kMaxPatternCodes = 15;

/// Pattern strings up to this many codes have keys that fit in 64 bits.
inline constexpr size_t kShortPatternCodes = 9;

/// The key of the empty pattern string (one picked digit): the sentinel alone.
inline constexpr PatternKey kEmptyPatternKey = 1;

/// The key of `key` with `code` put in front of its `codes` codes.
inline PatternKey PrependCode(PatternKey key, size_t codes, uint8_t code) {
  // The sentinel moves up one code: adding 0x7f + code above the old sentinel turns it into the
  // new code and carries the sentinel 7 bits up.
  return key + (static_cast<PatternKey>(0x7fU + code) << (kBitsPerCode * codes));
}

/// The number of codes that `key` packs.
inline size_t KeyCodes(PatternKey key) {
  const auto high = static_cast<uint64_t>(key >> 64);
  const size_t width = high != 0 ? 64 + static_cast<size_t>(std::bit_width(high))
                                 : static_cast<size_t>(std::bit_width(static_cast<uint64_t>(key)));
  return (width - 1) / kBitsPerCode;
}

/// The pattern string that `key` packs.
inline DigitString UnpackPattern(PatternKey key) {
  DigitString codes;
  for (size_t i = KeyCodes(key); i > 0; --i) {
    codes.push_back(static_cast<uint8_t>(key >> (kBitsPerCode * (i - 1)) & 0x7fU));
  }
  return codes;
}

/// Mixes a packed key into a hash whose high bits are well spread (they pick the index slot).
inline uint64_t HashKey(PatternKey key) {
  const auto low = static_cast<uint64_t>(key);
  const auto high = static_cast<uint64_t>(key >> 64);
  uint64_t h = (low ^ (high * 0xc2b2ae3d27d4eb4fULL)) * 0x9e3779b97f4a7c15ULL;
  h ^= h >> 32;
  return h * 0xd6e8feb86659fd93ULL;
}

}  // namespace ventaric
