#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "cli/batch.h"
#include "fuzz/fuzz_check.h"

// Any line: the answer is one line holding one JSON object, a result or an error.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  if (line.find('\n') != std::string_view::npos) return 0;
  static const ventaric::BatchDefaults defaults = ventaric::WindowDefaults();
  const std::string answer = ventaric::BatchLine(line, defaults);
  VENTARIC_FUZZ_CHECK(answer.find('\n') == std::string::npos);
  const nlohmann::json json = nlohmann::json::parse(answer, nullptr, false);
  VENTARIC_FUZZ_CHECK(json.is_object());
  VENTARIC_FUZZ_CHECK(json.contains("error") != json.contains("cells"));
  return 0;
}
