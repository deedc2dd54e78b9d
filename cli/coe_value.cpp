#include "cli/coe_value.h"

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

}  // namespace

CoeValue ReadRadixValue(std::string_view token, int radix, std::optional<int> width) {
  const std::string kind = radix == 16 ? "hexadecimal" : "binary";
  const bool negative = token.starts_with('-');
  const bool sign = negative || token.starts_with('+');
  const std::optional<uint64_t> digits = Digits(token.substr(sign ? 1 : 0), radix);
  if (!digits) return Fault("is not a " + kind + " value of at most 64 bits");
  constexpr uint64_t kLargest = INT64_MAX;
  if (sign) {
    if (*digits > kLargest) return Fault("lies beyond the 64-bit range");
    const auto magnitude = static_cast<int64_t>(*digits);
    return {std::to_string(negative ? -magnitude : magnitude), {}};
  }
  const int digit_bits = radix == 16 ? 4 : 1;
  const auto written = static_cast<int>(token.size()) * digit_bits;
  const int bits = width.value_or(written);
  uint64_t value = *digits;
  if (bits < 64) {
    // Digits above the width must be zeros or the sign bit extended.
    const uint64_t mask = (uint64_t{1} << bits) - 1;
    const bool negative_value = (value >> (bits - 1) & 1U) != 0;
    const uint64_t above = value >> bits;
    const uint64_t all_above = (written >= 64 ? UINT64_MAX : (uint64_t{1} << written) - 1) >> bits;
    if (above != 0 && !(negative_value && above == all_above)) {
      return Fault("does not fit in " + std::to_string(bits) + " bits");
    }
    value = negative_value ? (value | ~mask) : (value & mask);
  }
  if (value == (kLargest + 1)) return Fault("is -2^63, which no coefficient can be");
  return {std::to_string(static_cast<int64_t>(value)), {}};
}

}  // namespace ventaric
