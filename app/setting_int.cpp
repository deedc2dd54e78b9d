#include "app/setting_int.h"

#include <algorithm>
#include <limits>

namespace ventaric {
namespace {

constexpr int64_t kMaxMagnitude = int64_t{std::numeric_limits<int32_t>::max()} + 1;

std::optional<int> DigitValue(char c, int base) {
  int digit = base;
  if (c >= '0' && c <= '9') {
    digit = c - '0';
  } else if (c >= 'A' && c <= 'F') {
    digit = c - 'A' + 10;
  } else if (c >= 'a' && c <= 'f') {
    digit = c - 'a' + 10;
  }
  if (digit >= base) return std::nullopt;
  return digit;
}

// Skips a hexadecimal prefix at the start of `rest`; returns the base that the digits use.
int TakeBase(std::string_view& rest) {
  const auto is_x = [](char c) { return c == 'x' || c == 'X'; };
  if (!rest.empty() && (rest.front() == '$' || is_x(rest.front()))) {
    rest.remove_prefix(1);
    return 16;
  }
  if (rest.size() >= 2 && rest[0] == '0' && is_x(rest[1])) {
    rest.remove_prefix(2);
    return 16;
  }
  return 10;
}

}  // namespace

std::optional<int32_t> ParseSettingInt(std::string_view line) {
  std::string_view rest = line.substr(std::min(line.find_first_not_of(' '), line.size()));
  const bool negative = !rest.empty() && rest.front() == '-';
  if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) rest.remove_prefix(1);
  const int base = TakeBase(rest);
  if (rest.empty()) return std::nullopt;
  int64_t magnitude = 0;
  for (const char c : rest) {
    const std::optional<int> digit = DigitValue(c, base);
    if (!digit) return std::nullopt;
    magnitude = magnitude * base + *digit;
    if (magnitude > kMaxMagnitude) return std::nullopt;
  }
  if (!negative && magnitude == kMaxMagnitude) return std::nullopt;
  return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace ventaric
