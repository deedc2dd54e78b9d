#include "syntax/parse_real.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <system_error>

#include "syntax/blanks.h"

namespace ventaric {
namespace {

/// The pieces of a number in the real syntax; each digit run may be empty.
struct RealParts {
  bool negative = false;
  std::string_view int_digits;
  std::string_view frac_digits;
  bool exp_negative = false;
  std::string_view exp_digits;  ///< empty when the text has no exponent
};

std::string_view TakeDigits(std::string_view& text) {
  const size_t n = std::min(text.find_first_not_of("0123456789"), text.size());
  const std::string_view digits = text.substr(0, n);
  text.remove_prefix(n);
  return digits;
}

/// Checks the real syntax: sign (with something after it), digits, "." and digits, exponent
/// with at least one digit, then the end. Blanks are not part of it.
std::optional<RealParts> SplitReal(std::string_view text) {
  RealParts parts;
  if (text.size() > 1 && (text[0] == '+' || text[0] == '-')) {
    parts.negative = text[0] == '-';
    text.remove_prefix(1);
  }
  parts.int_digits = TakeDigits(text);
  if (text.starts_with('.')) {
    text.remove_prefix(1);
    parts.frac_digits = TakeDigits(text);
  }
  if (text.starts_with('E') || text.starts_with('e')) {
    text.remove_prefix(1);
    parts.exp_negative = text.starts_with('-');
    if (text.starts_with('-') || text.starts_with('+')) text.remove_prefix(1);
    parts.exp_digits = TakeDigits(text);
    if (parts.exp_digits.empty()) return std::nullopt;
  }
  if (!text.empty()) return std::nullopt;
  return parts;
}

/// The decimal exponent of the number, saturated far beyond any double's range.
int64_t Exponent(const RealParts& parts) {
  constexpr int64_t kCap = 1'000'000'000'000;
  int64_t exponent = 0;
  for (const char c : parts.exp_digits) exponent = std::min(kCap, exponent * 10 + (c - '0'));
  return parts.exp_negative ? -exponent : exponent;
}

/// True when the number's magnitude is at least 1 (its leading digit sits before the point).
bool AtLeastOne(const RealParts& parts) {
  const size_t lead_int = parts.int_digits.find_first_not_of('0');
  int64_t position = 0;  // the leading digit stands for 10^(position - 1)
  if (lead_int != std::string_view::npos) {
    position = static_cast<int64_t>(parts.int_digits.size() - lead_int);
  } else {
    const size_t lead_frac = parts.frac_digits.find_first_not_of('0');
    if (lead_frac == std::string_view::npos) return false;
    position = -static_cast<int64_t>(lead_frac);
  }
  return position + Exponent(parts) > 0;
}

/// The double nearest to the number, or kOverflow; an underflow gives a signed zero.
ParsedReal Convert(const RealParts& parts) {
  std::string plain = parts.negative ? "-" : "";
  plain += parts.int_digits.empty() ? "0" : parts.int_digits;
  if (!parts.frac_digits.empty()) (plain += '.') += parts.frac_digits;
  if (!parts.exp_digits.empty()) (plain += parts.exp_negative ? "e-" : "e") += parts.exp_digits;

  double value = 0.0;
  const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (error == std::errc::result_out_of_range) {
    if (AtLeastOne(parts)) return {RealStatus::kOverflow, 0.0, {}};
    value = parts.negative ? -0.0 : 0.0;
  } else if (error != std::errc{} || end != plain.data() + plain.size()) {
    return {RealStatus::kInvalid, 0.0, {}};
  }
  return {RealStatus::kValid, value, {}};
}

/// The text as the field shows it after reading: trimmed, first "," as ".", one trailing "."
/// dropped, and "0" before a leading ".".
std::string Normalise(std::string_view text) {
  std::string normal(TrimBlanks(text));
  if (const size_t comma = normal.find(','); comma != std::string::npos) normal[comma] = '.';
  if (normal.ends_with('.')) normal.pop_back();
  if (normal.starts_with('.')) normal.insert(0, 1, '0');
  return normal;
}

}  // namespace

ParsedReal ParseReal(std::string_view text) {
  std::string normal = Normalise(text);
  if (normal.empty()) return {RealStatus::kInvalid, 0.0, {}};
  const std::optional<RealParts> parts = SplitReal(normal);
  if (!parts) return {RealStatus::kInvalid, 0.0, {}};
  ParsedReal result = Convert(*parts);
  if (result.status == RealStatus::kValid) result.text = std::move(normal);
  return result;
}

}  // namespace ventaric
