#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace ventaric {

/// The longest digit string: the recoding gives at most 33 codes, and a subexpression (a pattern
/// of at most L - 1 codes plus its shift code) is never longer than the expression its pattern
/// came from.
inline constexpr size_t kMaxCodes = 33;

/// A digit code: bit 6 set for a -1 digit, bits 0 to 5 the gap to the next code's digit (for the
/// last code, the digit's bit position).
inline constexpr uint8_t kNegativeBit = 64;
inline constexpr uint8_t kGapBits = 63;

/// A string of digit codes, most significant digit first, stored in place.
class DigitString {
 public:
  DigitString() = default;
  DigitString(std::initializer_list<uint8_t> codes) {
    for (const uint8_t code : codes) push_back(code);
  }

  size_t size() const { return size_; }
  uint8_t operator[](size_t i) const { return codes_[i]; }
  uint8_t back() const { return codes_[size_ - 1]; }

  /// The k-th code counted from the end (k = 0 for the last code).
  uint8_t FromEnd(size_t k) const { return codes_[size_ - 1 - k]; }

  void push_back(uint8_t code) {
    assert(size_ < kMaxCodes);
    codes_[size_++] = code;
  }
  void Reverse() { std::reverse(codes_.begin(), codes_.begin() + size_); }

  // Codes past the size are always 0, so whole arrays compare like their used parts, a
  // machine word at a time.
  friend bool operator==(const DigitString& a, const DigitString& b) {
    if (a.size_ != b.size_) return false;
    for (size_t i = 0; i < kStorage; i += sizeof(uint64_t)) {
      uint64_t word_a = 0;
      uint64_t word_b = 0;
      std::memcpy(&word_a, a.codes_.data() + i, sizeof word_a);
      std::memcpy(&word_b, b.codes_.data() + i, sizeof word_b);
      if (word_a != word_b) return false;
    }
    return true;
  }

 private:
  static constexpr size_t kStorage = 40;  // kMaxCodes rounded up to whole machine words
  std::array<uint8_t, kStorage> codes_{};
  uint8_t size_ = 0;
};

/// One digit of a digit string: its bit position and its sign.
struct Digit {
  unsigned position;
  bool negative;  ///< the digit is -1
};

/// Calls visit(k, digit) for every digit of `digits` from the least significant up, k counting
/// from the last code: each code's gap is added to the position just above the digit before.
template <typename Visit>
void ForEachDigit(const DigitString& digits, Visit&& visit) {
  unsigned next = 0;
  for (size_t k = 0; k < digits.size(); ++k) {
    const uint8_t code = digits.FromEnd(k);
    const Digit digit{next + (code & kGapBits), (code & kNegativeBit) != 0};
    visit(k, digit);
    next = digit.position + 1;
  }
}

}  // namespace ventaric
