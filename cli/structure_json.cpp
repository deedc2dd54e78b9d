#include "cli/structure_json.h"

#include "estimate/structure_text.h"
#include "model/expression_name.h"

namespace ventaric {
namespace {

using Json = nlohmann::ordered_json;

Json TermJson(const PlanTerm& term, const std::vector<PlanTap>& taps) {
  return {{"source", ExpressionName(term.source, static_cast<int32_t>(taps.size()))},
          {"shift", term.shift},
          {"subtracted", term.subtracted}};
}

Json AdderJson(const AdderReport& adder, const std::vector<PlanTap>& taps,
               const CellCounts* built) {
  Json json;
  json["name"] = adder.name;
  if (adder.index >= 0) json["value"] = adder.value;
  Json terms = Json::array();
  for (const PlanTerm& term : adder.terms) terms.push_back(TermJson(term, taps));
  json["terms"] = terms;
  json["width"] = adder.width;
  json["constant"] = adder.constant;
  json["cells"] = {adder.cells[kInv], adder.cells[kHa], adder.cells[kFa]};
  if (built != nullptr) json["built_cells"] = {(*built)[kInv], (*built)[kHa], (*built)[kFa]};
  json["adders"] = adder.adders;
  json["adder_depth"] = adder.adder_depth;
  json["cell_depth"] = adder.cell_depth;
  return json;
}

Json TapsJson(const std::vector<PlanTap>& taps) {
  Json json = Json::array();
  for (const PlanTap& tap : taps) {
    json.push_back({{"coef", tap.coef}, {"digits", DigitsText(tap.digits)}});
  }
  return json;
}

Json RegistersJson(const RegisterReport& r) {
  return {{"word_width", r.word_width},
          {"delay_words", r.delay_words},
          {"decimator_words", r.decimator_words},
          {"input_inverter", r.input_inverter},
          {"ff", r.ff},
          {"ff_weighted", r.ff_weighted}};
}

Json BuiltJson(const BuiltReport& built) {
  if (!built.error.empty()) return {{"error", built.error}};
  return {{"cells", built.totals}, {"reason", built.reason}};
}

}  // namespace

Json StructureJson(const StructureReport& report) {
  Json json;
  json["taps"] = TapsJson(report.taps);
  json["input"] = {{"width", report.word.in_width},
                   {"reduced_min", report.word.in_lo},
                   {"reduced_max", report.word.in_hi},
                   {"signed", report.word.signed_input}};
  Json adders = Json::array();
  for (size_t i = 0; i < report.adders.size(); ++i) {
    const CellCounts* built =
        report.built && i < report.built->adders.size() ? &report.built->adders[i] : nullptr;
    adders.push_back(AdderJson(report.adders[i], report.taps, built));
  }
  json["adders"] = adders;
  json["registers"] = RegistersJson(report.registers);
  json["totals"] = {{"cells", report.totals.area_cnt}, {"weighted", report.totals.power_cnt}};
  json["adder_count"] = report.adder_count;
  json["adder_depth"] = report.adder_depth;
  json["cell_depth"] = report.cell_depth;
  if (report.built) json["built"] = BuiltJson(*report.built);
  return json;
}

}  // namespace ventaric
