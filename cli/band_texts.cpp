#include "cli/band_texts.h"

#include "cli/batch_value.h"

namespace ventaric {

Expected<std::vector<std::string>> BandTexts(const nlohmann::ordered_json& value) {
  const Error fault{"", std::nullopt, "value is not \"F1:F2\" or an array of them"};
  if (value.is_string()) return std::vector<std::string>{value.get<std::string>()};
  if (!value.is_array()) return fault;
  std::vector<std::string> texts;
  for (const auto& item : value) {
    if (!item.is_string()) return fault;
    texts.push_back(item.get<std::string>());
  }
  return texts;
}

Expected<std::vector<std::string>> LevelTexts(const nlohmann::ordered_json& value) {
  const Error fault{"", std::nullopt, "value is not a level in dB or an array of them"};
  const nlohmann::ordered_json items =
      value.is_array() ? value : nlohmann::ordered_json::array({value});
  std::vector<std::string> texts;
  for (const auto& item : items) {
    Expected<std::string> text = BatchValueText(item, ValueUse::kScalar);
    if (!text) return fault;
    texts.push_back(std::move(text).value());
  }
  return texts;
}

}  // namespace ventaric
