#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "syntax/parse_coefs.h"

// Any bytes: a valid list has taps, and its normalised text expands to the same taps.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed = ventaric::ParseCoefs(text, {});
  if (!parsed) return 0;
  VENTARIC_FUZZ_CHECK(!parsed->coefs.empty() && parsed->changed);
  const auto again = ventaric::ParseCoefs(parsed->text, parsed->coefs);
  VENTARIC_FUZZ_CHECK(again.has_value() && !again->changed && again->coefs == parsed->coefs);
  return 0;
}
