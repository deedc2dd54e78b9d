#include "syntax/list_number.h"

#include <cmath>
#include <cstdint>

#include "syntax/parse_int.h"
#include "syntax/parse_real.h"

namespace ventaric {
namespace {

/// The digits and point before the exponent.
std::string_view Mantissa(std::string_view token) {
  return token.substr(0, token.find_first_of("eE"));
}

}  // namespace

std::optional<std::string> ListNumber(std::string_view token) {
  if (const std::optional<ParsedInt> parsed = ParseInt(token, false)) return parsed->text;
  // A real needs a digit before its exponent; the field syntax would also read "E5" or "e1" as
  // zero.
  const ParsedReal real = ParseReal(token);
  if (real.status != RealStatus::kValid ||
      Mantissa(token).find_first_of("0123456789") == std::string_view::npos) {
    return std::nullopt;
  }
  constexpr double kExactLimit = 0x1p53;
  if (std::trunc(real.value) == real.value && std::fabs(real.value) <= kExactLimit &&
      !UnderflowsToZero(token)) {
    return std::to_string(static_cast<int64_t>(real.value));
  }
  return std::string(token);
}

std::string_view NoNumberReason(std::string_view token) {
  if (ParseReal(token).status == RealStatus::kOverflow) return "is too large for a double";
  return "is not a number";
}

bool UnderflowsToZero(std::string_view token) {
  const ParsedReal real = ParseReal(token);
  return real.status == RealStatus::kValid && real.value == 0.0 &&
         Mantissa(token).find_first_of("123456789") != std::string_view::npos;
}

}  // namespace ventaric
