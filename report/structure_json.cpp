#include "report/structure_json.h"

#include <algorithm>
#include <vector>

#include "estimate/form_table.h"
#include "report/structure_text.h"

namespace ventaric {
namespace {

using Json = nlohmann::ordered_json;

Json TermJson(const ReportTerm& term) {
  return {{"source", term.source}, {"shift", term.shift}, {"subtracted", term.subtracted}};
}

Json AdderJson(const AdderReport& adder, const CellCounts* built) {
  Json json;
  json["name"] = adder.name;
  // A block adder's multiple of the input, or a shared sum's weight in the taps.
  if (InMultiplierBlock(adder.role))
    json["value"] = adder.multiple.value_or(adder.weight.value_or(0));
  Json terms = Json::array();
  for (const ReportTerm& term : adder.terms) terms.push_back(TermJson(term));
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

Json RegistersJson(const std::vector<NodeRole>& groups, const RegisterReport& r) {
  Json json = {{"word_width", r.word_width},
               {"delay_words", r.delay_words},
               {"decimator_words", r.decimator_words}};
  if (std::find(groups.begin(), groups.end(), NodeRole::kPartialSum) != groups.end()) {
    Json sums = Json::array();
    for (const PartialSumReport& p : r.partial_sums) {
      sums.push_back({{"name", p.name}, {"holds", p.holds}, {"bits", p.bits}});
    }
    json["partial_sums"] = sums;
  }
  if (!r.pipeline.empty()) {
    Json pipeline = Json::array();
    for (const PipelineRegisterReport& p : r.pipeline) {
      pipeline.push_back(
          {{"name", p.name}, {"holds", p.holds}, {"bits", p.bits}, {"stage", p.stage}});
    }
    json["pipeline"] = pipeline;
  }
  if (r.interp > 1) json["commutator"] = {{"words", r.interp}, {"bits", r.commutator_width}};
  json["input_inverter"] = r.input_inverter;
  json["ff"] = r.ff;
  json["ff_weighted"] = r.ff_weighted;
  return json;
}

// How the graph is pipelined, with every stage's critical path where a library timed it.
Json PipelineJson(const StructureReport& report) {
  Json json = {
      {"levels", report.pipeline_levels}, {"stages", report.stages}, {"latency", report.latency}};
  if (!report.stage_paths.empty()) {
    Json periods = Json::array();
    for (const CriticalPath& path : report.stage_paths) periods.push_back(path.PeriodS() * 1e9);
    json["stage_period_ns"] = periods;
  }
  return json;
}

Json BuiltJson(const BuiltReport& built) {
  if (!built.error.empty()) return {{"error", built.error}};
  return {{"cells", built.totals}, {"reason", built.reason}};
}

}  // namespace

Json StructureJson(const StructureReport& report) {
  Json json;
  json["form"] = FormName(report.form);
  json["taps"] = TapsJson(report.taps);
  json["input"] = {{"width", report.word.in_width},
                   {"reduced_min", report.word.in_lo},
                   {"reduced_max", report.word.in_hi},
                   {"signed", report.word.signed_input}};
  Json adders = Json::array();
  for (size_t i = 0; i < report.adders.size(); ++i) {
    const CellCounts* built =
        report.built && i < report.built->adders.size() ? &report.built->adders[i] : nullptr;
    adders.push_back(AdderJson(report.adders[i], built));
  }
  json["adders"] = adders;
  json["registers"] = RegistersJson(report.register_groups, report.registers);
  json["totals"] = {{"cells", report.totals.area_cnt}, {"weighted", report.totals.power_cnt}};
  json["adder_count"] = report.adder_count;
  json["adder_depth"] = report.adder_depth;
  json["cell_depth"] = report.cell_depth;
  json["multiplier_block"] = {{"adders", report.block_adders}, {"adder_depth", report.block_depth}};
  if (report.block_lower_bound) {
    json["multiplier_block"]["lower_bound"] = *report.block_lower_bound;
  }
  if (!report.block_method.empty()) json["multiplier_block"]["method"] = report.block_method;
  if (!report.block_graph.empty()) json["multiplier_block"]["graph"] = report.block_graph;
  if (report.block_proof) {
    json["multiplier_block"]["proven"] = report.block_proof->proven;
    json["multiplier_block"]["gap"] = report.block_adders - report.block_proof->lower_bound;
  }
  json["structural_adders"] = report.structural_adders;
  if (report.pre_adders > 0) json["pre_adders"] = report.pre_adders;
  if (report.pipeline_levels > 0) json["pipeline"] = PipelineJson(report);
  if (report.built) json["built"] = BuiltJson(*report.built);
  if (const std::optional<ControlReport>& c = report.control;
      c && c->enable_muxes + c->reset_muxes > 0) {
    json["control_cells"] = {{"mux", c->enable_muxes + c->reset_muxes},
                             {"inv", c->inverters},
                             {"enable_mux", c->enable_muxes},
                             {"reset_mux", c->reset_muxes}};
  }
  return json;
}

}  // namespace ventaric
