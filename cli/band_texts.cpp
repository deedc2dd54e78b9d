#include "cli/band_texts.h"

#include <string_view>

namespace ventaric {

std::variant<std::vector<std::string>, std::string> BandTexts(const nlohmann::ordered_json& value) {
  constexpr std::string_view kFault = "value is not \"F1:F2\" or an array of them";
  if (value.is_string()) return std::vector<std::string>{value.get<std::string>()};
  if (!value.is_array()) return std::string(kFault);
  std::vector<std::string> texts;
  for (const auto& item : value) {
    if (!item.is_string()) return std::string(kFault);
    texts.push_back(item.get<std::string>());
  }
  return texts;
}

}  // namespace ventaric
