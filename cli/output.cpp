#include "cli/output.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "cli/structure_json.h"

namespace ventaric {
namespace {

using Json = nlohmann::ordered_json;

std::string Dump(const Json& json) {
  // Texts are echoed from the input; a stray byte must not stop the output.
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string PadLeft(const std::string& text, size_t width) {
  return std::string(width - std::min(width, text.size()), ' ') + text;
}

std::string PadRight(const std::string& text, size_t width) {
  return text + std::string(width - std::min(width, text.size()), ' ');
}

}  // namespace

std::string ResultJson(const EstimateResult& result, bool with_structure) {
  Json json;
  json["cells"] = result.tallies.area_cnt;
  json["weighted"] = result.tallies.power_cnt;
  json["area"] = result.area;
  json["power"] = result.power;
  if (with_structure) json["structure"] = StructureJson(MakeStructureReport(result.trace));
  return Dump(json);
}

std::string ErrorJson(std::string_view message, std::optional<std::string_view> field) {
  Json json;
  json["error"] = message;
  if (field) json["field"] = *field;
  return Dump(json);
}

std::string ResultTable(const EstimateResult& result) {
  const Tallies& t = result.tallies;
  size_t width = 4;
  for (const int32_t count : t.area_cnt) width = std::max(width, std::to_string(count).size());
  for (const int32_t count : t.power_cnt) width = std::max(width, std::to_string(count).size());
  width += 2;
  constexpr size_t kLabelWidth = 10;

  std::string table = PadRight("", kLabelWidth);
  for (const char* kind : {"INV", "HA", "FA", "FF"}) table += PadLeft(kind, width);
  table += "\n" + PadRight("#cells", kLabelWidth);
  for (const int32_t count : t.area_cnt) table += PadLeft(std::to_string(count), width);
  table += "\n" + PadRight("weighted", kLabelWidth);
  for (const int32_t count : t.power_cnt) table += PadLeft(std::to_string(count), width);
  table += "\n" + PadRight("area", kLabelWidth) + result.area + " sqmm\n";
  table += PadRight("power", kLabelWidth) + result.power + " uW\n";
  return table;
}

}  // namespace ventaric
