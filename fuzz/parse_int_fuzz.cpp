#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "syntax/parse_int.h"

// Any bytes: a valid integer reads back to the same value from its normalised text, and the
// positive-only reading accepts exactly the valid values from 1 up.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed = ventaric::ParseInt(text, false);
  const auto positive = ventaric::ParseInt(text, true);
  VENTARIC_FUZZ_CHECK(positive.has_value() == (parsed.has_value() && parsed->value >= 1));
  if (!parsed) return 0;
  VENTARIC_FUZZ_CHECK(parsed->value != INT64_MIN);
  const auto again = ventaric::ParseInt(parsed->text, false);
  VENTARIC_FUZZ_CHECK(again.has_value() && again->value == parsed->value);
  return 0;
}
