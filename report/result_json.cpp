#include "report/result_json.h"

#include "estimate/form_table.h"
#include "report/built_report.h"
#include "report/estimate_sizes.h"
#include "report/json_line.h"
#include "report/liberty_json.h"
#include "report/library_estimate.h"
#include "report/response_json.h"
#include "report/rounding_report.h"
#include "report/structure_json.h"

namespace ventaric {

std::string ResultJson(const EstimateResult& result, const ResultNotes& notes) {
  nlohmann::ordered_json json;
  if (notes.id) json["id"] = *notes.id;
  if (notes.bits) json["bits"] = *notes.bits;
  json["form"] = FormName(result.trace.form());
  if (!result.estimated()) {
    json["error"] = result.refusal;
    return JsonLine(json);
  }
  if (!result.trace.graph.block_method.empty()) json["block"] = result.trace.graph.block_method;
  if (result.trace.graph.pipeline_levels > 0) {
    json["pipeline"] = result.trace.graph.pipeline_levels;
    json["latency"] = result.trace.graph.latency;
  }
  if (result.trace.graph.interp > 1) {
    json["interp"] = result.trace.graph.interp;
    json["commutator_width"] = result.trace.counts.commutator_width;
  }
  json["cells"] = result.tallies.area_cnt;
  json["weighted"] = result.tallies.power_cnt;
  json["area"] = result.area;
  json["power"] = result.power;
  json["area_sqmm"] = JsonNumber(result.area_sqmm);
  json["power_uw"] = JsonNumber(result.power_uw);
  const EstimateSizes sizes = SizesOf(result.trace);
  json["taps"] = sizes.taps;
  json["input_width"] = sizes.input_width;
  json["output_width"] = sizes.output_width;
  if (const std::optional<RoundingSummary> rounding = RoundingOf(result.trace)) {
    AddRoundingJson(*rounding, json);
  }
  if (notes.scale) {
    json["scale"] = JsonNumber(*notes.scale);
    json["coefs"] = result.trace.params.coefs;
  }
  if (notes.reading != nullptr && !notes.reading->empty()) json["notes"] = *notes.reading;
  if (notes.response != nullptr) AddResponseJson(*notes.response, json);
  if (notes.liberty != nullptr) {
    AddLibertyJson(*notes.liberty, result, notes.reset, json);
  }
  if (notes.structure)
    json["structure"] =
        StructureJson(MakeStructureReportWithBuilt(result.trace, nullptr, notes.reset));
  return JsonLine(json);
}

std::string SweepErrorJson(int bits, FilterForm form, std::string_view message) {
  nlohmann::ordered_json json;
  json["bits"] = bits;
  json["form"] = FormName(form);
  json["error"] = message;
  return JsonLine(json);
}

}  // namespace ventaric
