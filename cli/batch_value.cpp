#include "cli/batch_value.h"

#include <cmath>

namespace ventaric {
namespace {

std::optional<std::string> ScalarText(const nlohmann::ordered_json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) return value.dump();
  if (!value.is_number_float()) return std::nullopt;
  const double number = value.get<double>();
  constexpr double kExactLimit = 0x1p53;
  if (std::trunc(number) == number && std::fabs(number) <= kExactLimit) {
    return std::to_string(static_cast<int64_t>(number));
  }
  return value.dump();  // the shortest text that reads back as the same double
}

}  // namespace

std::optional<std::string> BatchValueText(const nlohmann::ordered_json& value, bool list) {
  if (!list || !value.is_array()) return ScalarText(value);
  if (value.empty()) return std::nullopt;
  std::string text;
  for (const auto& item : value) {
    if (item.is_string()) return std::nullopt;
    const std::optional<std::string> item_text = ScalarText(item);
    if (!item_text) return std::nullopt;
    if (!text.empty()) text += ',';
    text += *item_text;
  }
  return text;
}

}  // namespace ventaric
