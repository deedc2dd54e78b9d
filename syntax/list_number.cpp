#include "syntax/list_number.h"

#include <cmath>
#include <cstdint>

#include "syntax/parse_int.h"
#include "syntax/parse_real.h"

namespace ventaric {

std::optional<std::string> ListNumber(std::string_view token) {
  if (const std::optional<ParsedInt> parsed = ParseInt(token, false)) return parsed->text;
  // A real needs a digit; the field syntax would also read "E5" or "-E5" as zero.
  const ParsedReal real = ParseReal(token);
  if (real.status != RealStatus::kValid || token.find_first_of("0123456789") == token.npos) {
    return std::nullopt;
  }
  constexpr double kExactLimit = 0x1p53;
  if (std::trunc(real.value) == real.value && std::fabs(real.value) <= kExactLimit) {
    return std::to_string(static_cast<int64_t>(real.value));
  }
  return std::string(token);
}

}  // namespace ventaric
