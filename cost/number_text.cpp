#include "cost/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace ventaric {
namespace {

constexpr int kSignificantDigits = 16;
// Every double's decimal expansion ends within 767 significant digits, so this many digits
// after the first give it exactly, with nothing rounded away.
constexpr int kExactPrecision = 780;

/// A positive number as 0.digits × 10^exponent, with digits[0] != '0' and no trailing zeros.
struct Decimal {
  std::string digits;
  int exponent;
};

/// `value` (positive, finite) rounded to 16 significant digits, a tie rounding away from zero.
Decimal RoundToSignificantDigits(double value) {
  std::array<char, kExactPrecision + 16> buffer;
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                          std::chars_format::scientific, kExactPrecision);
  const std::string_view exact(buffer.data(), static_cast<size_t>(end - buffer.data()));
  const size_t e = exact.find('e');
  int exponent = std::atoi(std::string(exact.substr(e + 1)).c_str()) + 1;

  // The digits after the point start at index 2; the one after the last kept digit decides.
  std::string digits(1, exact[0]);
  digits += exact.substr(2, kSignificantDigits - 1);
  if (exact[2 + kSignificantDigits - 1] >= '5') {
    size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(0, 1, '1');
      ++exponent;
    } else {
      ++digits[i - 1];
    }
  }
  digits.resize(kSignificantDigits);
  digits.erase(digits.find_last_not_of('0') + 1);
  return {digits, exponent};
}

/// Fixed notation: zeros after the point for a negative exponent, zeros before it to fill up.
std::string Fixed(const Decimal& d) {
  if (d.exponent <= 0) return "0." + std::string(static_cast<size_t>(-d.exponent), '0') + d.digits;
  const auto whole = static_cast<size_t>(d.exponent);
  if (d.digits.size() <= whole) return d.digits + std::string(whole - d.digits.size(), '0');
  return d.digits.substr(0, whole) + "." + d.digits.substr(whole);
}

/// Scientific notation: one digit before the point, then "E" and the exponent of that digit.
std::string Scientific(const Decimal& d) {
  std::string text = d.digits.substr(0, 1);
  if (d.digits.size() > 1) text += "." + d.digits.substr(1);
  return text + "E" + std::to_string(d.exponent - 1);
}

}  // namespace

std::string ScoreText(double value) {
  if (!std::isfinite(value)) return "overflow";
  if (value == 0.0) return "0";
  const Decimal d = RoundToSignificantDigits(std::fabs(value));
  const std::string magnitude = d.exponent >= -3 && d.exponent <= 16 ? Fixed(d) : Scientific(d);
  return value < 0 ? "-" + magnitude : magnitude;
}

}  // namespace ventaric
