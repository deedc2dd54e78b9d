#include "cli/output.h"

#include <algorithm>
#include <cmath>

#include "cli/liberty_output.h"
#include "cli/response_output.h"
#include "cli/structure_json.h"
#include "cost/number_text.h"
#include "estimate/structure_report.h"
#include "model/padding.h"
#include "netlist/built_report.h"

namespace ventaric {
namespace {

using Json = nlohmann::ordered_json;

std::string Dump(const Json& json) {
  // Texts are echoed from the input; a stray byte must not stop the output.
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json Number(double value) { return std::isfinite(value) ? Json(value) : Json(nullptr); }

/// What the estimate worked with: taps, input word and output adder.
struct Sizes {
  int32_t taps;
  uint8_t input_width;
  uint8_t output_width;
};

Sizes SizesOf(const EstimateResult& result) {
  const EstimateTrace& trace = result.trace;
  return {trace.plan.tap_cnt(), trace.word.in_width, trace.counts.Of(trace.graph.output()).width};
}

std::string Bits(uint8_t width) { return std::to_string(width) + (width == 1 ? " bit" : " bits"); }

}  // namespace

std::string ListText(const std::vector<int64_t>& coefs) {
  std::string list;
  for (const int64_t c : coefs) {
    if (!list.empty()) list += ',';
    list += std::to_string(c);
  }
  return list;
}

std::string ResultJson(const EstimateResult& result, const ResultNotes& notes) {
  Json json;
  if (notes.id) json["id"] = *notes.id;
  if (notes.bits) json["bits"] = *notes.bits;
  json["cells"] = result.tallies.area_cnt;
  json["weighted"] = result.tallies.power_cnt;
  json["area"] = result.area;
  json["power"] = result.power;
  json["area_sqmm"] = Number(result.area_sqmm);
  json["power_uw"] = Number(result.power_uw);
  const Sizes sizes = SizesOf(result);
  json["taps"] = sizes.taps;
  json["input_width"] = sizes.input_width;
  json["output_width"] = sizes.output_width;
  if (notes.scale) {
    json["scale"] = Number(*notes.scale);
    json["coefs"] = result.trace.params.coefs;
  }
  if (notes.response != nullptr) AddResponseJson(*notes.response, json);
  if (notes.liberty != nullptr) {
    AddLibertyJson(*notes.liberty, result.tallies, LibraryPathOf(*notes.liberty, result.trace),
                   json);
  }
  if (notes.structure)
    json["structure"] = StructureJson(MakeStructureReportWithBuilt(result.trace));
  return Dump(json);
}

std::string ErrorJson(std::string_view message, std::optional<std::string_view> field,
                      const std::optional<nlohmann::ordered_json>& id) {
  Json json;
  if (id) json["id"] = *id;
  json["error"] = message;
  if (field) json["field"] = *field;
  return Dump(json);
}

std::string SweepErrorJson(int bits, std::string_view message) {
  Json json;
  json["bits"] = bits;
  json["error"] = message;
  return Dump(json);
}

std::string ResultTable(const EstimateResult& result, const ResultNotes& notes) {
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
  const Sizes sizes = SizesOf(result);
  table += PadRight("taps", kLabelWidth) + std::to_string(sizes.taps) + "\n";
  table += PadRight("input", kLabelWidth) + Bits(sizes.input_width) + "\n";
  table += PadRight("output", kLabelWidth) + Bits(sizes.output_width) + "\n";
  if (notes.scale) {
    table += PadRight("scale", kLabelWidth) + ScoreText(*notes.scale) + "\n";
    table += PadRight("coefs", kLabelWidth) + ListText(result.trace.params.coefs) + "\n";
  }
  if (notes.response != nullptr) table += ResponseLines(*notes.response, kLabelWidth);
  if (notes.liberty != nullptr) {
    table +=
        LibertyLines(*notes.liberty, t, LibraryPathOf(*notes.liberty, result.trace), kLabelWidth);
  }
  return table;
}

}  // namespace ventaric
