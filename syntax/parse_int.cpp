#include "syntax/parse_int.h"

#include "syntax/blanks.h"

namespace ventaric {
namespace {

constexpr uint64_t kDecimalLimit = 922337203685477580;  // (2^63 - 1) / 10
constexpr uint64_t kHexLimit = 0x0FFFFFFFFFFFFFFF;      // 2^60 - 1

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

/// The value of `c` as a digit of `base`, or -1.
int DigitValue(char c, uint64_t base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

/// Length of the hexadecimal prefix ("$", "X" or "0X") at the start of `text`, 0 for none.
size_t HexPrefixLength(std::string_view text) {
  if (text.empty()) return 0;
  if (text[0] == '$' || text[0] == 'X' || text[0] == 'x') return 1;
  if (text.size() > 1 && text[0] == '0' && (text[1] == 'X' || text[1] == 'x')) return 2;
  return 0;
}

/// The integer conversion: blanks, one sign, an optional hexadecimal prefix and at least one
/// digit up to the end. Accumulates in wrapping 64-bit arithmetic; a result whose sign differs
/// from the sign written did not fit and fails.
std::optional<int64_t> ConvertBody(std::string_view body) {
  body = TrimLeadingBlanks(body);
  const bool negative = body.starts_with('-');
  if (negative || body.starts_with('+')) body.remove_prefix(1);
  const size_t prefix = HexPrefixLength(body);
  const uint64_t base = prefix > 0 ? 16 : 10;
  const uint64_t limit = prefix > 0 ? kHexLimit : kDecimalLimit;
  body.remove_prefix(prefix);
  if (body.empty()) return std::nullopt;
  uint64_t value = 0;
  for (const char c : body) {
    const int digit = DigitValue(c, base);
    if (digit < 0 || value > limit) return std::nullopt;
    value = value * base + static_cast<uint64_t>(digit);
  }
  const auto result = static_cast<int64_t>(negative ? 0 - value : value);
  if (result != 0 && (result < 0) != negative) return std::nullopt;
  return result;
}

}  // namespace

std::optional<ParsedInt> ParseInt(std::string_view text, bool positive_only) {
  const std::string upper = UpperCase(text);
  std::string_view rest = TrimBlanks(upper);
  if (rest.empty()) return std::nullopt;
  const bool minus = rest.size() > 1 && rest[0] == '-';
  if (rest.size() > 1 && (rest[0] == '-' || rest[0] == '+')) rest.remove_prefix(1);
  // A leading "0X" is shown as "0x"; the conversion reads the "X" that follows as the prefix.
  const bool zero_x = rest.size() > 1 && rest.starts_with("0X");
  const std::optional<int64_t> converted = ConvertBody(zero_x ? rest.substr(1) : rest);
  if (!converted || *converted < 0) return std::nullopt;

  ParsedInt result{*converted, zero_x ? "0x" + std::string(rest.substr(2)) : std::string(rest)};
  if (minus && result.value > 0) {
    result.value = -result.value;
    result.text.insert(0, 1, '-');
  }
  if (positive_only && result.value < 1) return std::nullopt;
  return result;
}

}  // namespace ventaric
