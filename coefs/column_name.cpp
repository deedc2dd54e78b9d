#include "coefs/column_name.h"

#include <algorithm>
#include <array>

#include "syntax/parse_int.h"
#include "syntax/parse_real.h"

namespace ventaric {
namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool ReadsAsNumber(std::string_view value) {
  return ParseInt(value, false) || ParseReal(value).status != RealStatus::kInvalid;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
  return std::equal(text.begin(), text.end(), lower.begin(), lower.end(), [](char a, char b) {
    return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
  });
}

/// "nan", "inf" and "infinity" as programs print values that are no finite number.
bool IsNonFiniteWord(std::string_view value) {
  if (value.starts_with('-') || value.starts_with('+')) value.remove_prefix(1);
  constexpr std::array<std::string_view, 3> kWords = {"nan", "inf", "infinity"};
  return std::any_of(kWords.begin(), kWords.end(),
                     [&](std::string_view word) { return EqualsIgnoringCase(value, word); });
}

bool IsHexDigits(std::string_view value) {
  return std::all_of(value.begin(), value.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  });
}

/// A letter alone that is easily typed for a digit or stands for the hexadecimal prefix.
bool IsDigitLookAlike(std::string_view value) {
  return value.size() == 1 &&
         std::string_view("OoIlxX").find(value.front()) != std::string_view::npos;
}

}  // namespace

bool IsColumnName(std::string_view value) {
  if (value.starts_with('"')) {
    value.remove_prefix(1);
    if (value.ends_with('"')) value.remove_suffix(1);
    return !ReadsAsNumber(value);
  }
  if (value.empty() || !(IsLetter(value.front()) || value.front() == '_')) return false;
  return !ReadsAsNumber(value) && !IsNonFiniteWord(value) && !IsHexDigits(value) &&
         !IsDigitLookAlike(value);
}

}  // namespace ventaric
