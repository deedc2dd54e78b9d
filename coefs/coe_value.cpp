#include "coefs/coe_value.h"

#include <algorithm>
#include <cstdint>

namespace ventaric {
namespace {

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

/// The digits as an unsigned number; nullopt for a digit outside the radix or more than 64
/// significant bits.
std::optional<uint64_t> Digits(std::string_view digits, int radix) {
  if (digits.empty()) return std::nullopt;
  const auto base = static_cast<uint64_t>(radix);
  uint64_t value = 0;
  for (const char c : digits) {
    const int digit = DigitValue(c);
    if (digit >= radix) return std::nullopt;
    if (value > (UINT64_MAX - static_cast<uint64_t>(digit)) / base) return std::nullopt;
    value = value * base + static_cast<uint64_t>(digit);
  }
  return value;
}

CoeValue Fault(std::string fault) { return {std::nullopt, std::move(fault)}; }

std::string NotAValue(int radix) {
  return std::string("is not a ") + (radix == 16 ? "hexadecimal" : "binary") +
         " value of at most 64 bits";
}

CoeValue Magnitude(std::string_view token, int radix) {
  const std::optional<uint64_t> digits = Digits(token.substr(1), radix);
  if (!digits) return Fault(NotAValue(radix));
  if (*digits > uint64_t{INT64_MAX}) return Fault("lies beyond the 64-bit range");
  const auto magnitude = static_cast<int64_t>(*digits);
  return {std::to_string(token.starts_with('-') ? -magnitude : magnitude), {}};
}

/// The written digits as two's complement of `bits` bits, bit by bit from the most significant
/// one, so that a value of any number of digits is judged by what it stands for: written bits
/// above `bits` must be zeros or copies of the sign bit, and the value must lie in the signed
/// 64-bit range.
CoeValue TwosComplement(std::string_view digits, int radix, uint64_t bits) {
  const int digit_bits = radix == 16 ? 4 : 1;
  uint64_t position = digits.size() * static_cast<uint64_t>(digit_bits);
  bool negative = false;  // a value narrower than `bits` is padded with zeros
  bool above_zeros = true;
  bool above_ones = true;
  bool beyond_64_bits = false;
  uint64_t value = 0;
  for (const char c : digits) {
    const int digit = DigitValue(c);
    if (digit >= radix) return Fault(NotAValue(radix));
    for (int k = digit_bits - 1; k >= 0; --k) {
      const bool bit = ((digit >> k) & 1) != 0;
      --position;
      if (position >= bits) {
        above_zeros = above_zeros && !bit;
        above_ones = above_ones && bit;
        continue;
      }
      if (position == bits - 1) negative = bit;
      if (position >= 63) {
        beyond_64_bits = beyond_64_bits || bit != negative;
      } else if (bit) {
        value |= uint64_t{1} << position;
      }
    }
  }
  if (!above_zeros && !(above_ones && negative)) {
    return Fault("does not fit in " + std::to_string(bits) + " bits");
  }
  if (beyond_64_bits) return Fault(NotAValue(radix));
  if (negative) value |= ~((uint64_t{1} << std::min<uint64_t>(bits, 63)) - 1);
  if (value == uint64_t{1} << 63) return Fault("is -2^63, which no coefficient can be");
  return {std::to_string(static_cast<int64_t>(value)), {}};
}

}  // namespace

CoeValue ReadRadixValue(std::string_view token, int radix, std::optional<int> width) {
  if (token.starts_with('-') || token.starts_with('+')) return Magnitude(token, radix);
  if (token.empty()) return Fault(NotAValue(radix));
  const uint64_t written = token.size() * (radix == 16 ? uint64_t{4} : uint64_t{1});
  return TwosComplement(token, radix, width ? static_cast<uint64_t>(*width) : written);
}

}  // namespace ventaric
