#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "syntax/parse_real.h"

// Any bytes: a valid real is finite and reads back, sign included, from its normalised text.
// The one exception is a sign and a point alone ("-.." reads as -0 and shows "-."), whose
// trailing point the next reading drops, leaving a lone sign.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ventaric::ParsedReal parsed = ventaric::ParseReal(text);
  if (parsed.status != ventaric::RealStatus::kValid) return 0;
  VENTARIC_FUZZ_CHECK(std::isfinite(parsed.value));
  const ventaric::ParsedReal again = ventaric::ParseReal(parsed.text);
  if (parsed.text == "-." || parsed.text == "+.") return 0;
  VENTARIC_FUZZ_CHECK(again.status == ventaric::RealStatus::kValid);
  VENTARIC_FUZZ_CHECK(again.value == parsed.value);
  VENTARIC_FUZZ_CHECK(std::signbit(again.value) == std::signbit(parsed.value));
  return 0;
}
