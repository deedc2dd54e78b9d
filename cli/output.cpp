/*
 * Formats estimates for the terminal and errors as a line of JSON. ResultTable lays out one
 * estimate, with the cell kinds as columns; FormsTable sets several side by side, with the forms
 * as columns and "-" where a form was refused. Both end with the same optional parts, the scale,
 * the response and the library, taken from the notes when present. FormsTable reads the values
 * common to all forms from the first estimated one, so it needs at least one that was not refused.
 */
#include "cli/output.h"

#include <algorithm>
#include <array>

#include "cli/liberty_output.h"
#include "cli/response_output.h"
#include "cost/number_text.h"
#include "estimate/form_table.h"
#include "model/coef_list_text.h"
#include "model/padding.h"
#include "report/estimate_sizes.h"
#include "report/json_line.h"
#include "report/library_estimate.h"
#include "report/rounding_report.h"

namespace ventaric {
namespace {

using Json = nlohmann::ordered_json;

// The width is promoted to int for to_string, so it prints as a number and not as a character.
std::string Bits(uint8_t width) { return std::to_string(width) + (width == 1 ? " bit" : " bits"); }

// A refused form's trace holds no parameters; at least one form was estimated.
const EstimateResult& FirstEstimated(const std::vector<EstimateResult>& results) {
  return *std::find_if(results.begin(), results.end(),
                       [](const EstimateResult& r) { return r.estimated(); });
}

}  // namespace

std::string ErrorJson(std::string_view message, std::optional<std::string_view> field,
                      const std::optional<nlohmann::ordered_json>& id,
                      const std::vector<std::string>& notes) {
  Json json;
  // A given id that is JSON null is still echoed; the key is left out just when there is no id at
  // all.
  if (id) json["id"] = *id;
  json["error"] = message;
  // The keys appear in the order they are added, as the type is an ordered object, so id comes
  // before error when present.
  if (field) json["field"] = *field;
  if (!notes.empty()) json["notes"] = notes;
  return JsonLine(json);
}

// "every 2 adder levels, latency 3 cycles".
std::string PipelineText(const AdderGraph& graph) {
  return "every " + std::to_string(graph.pipeline_levels) +
         (graph.pipeline_levels == 1 ? " adder level" : " adder levels") + ", latency " +
         std::to_string(graph.latency) + (graph.latency == 1 ? " cycle" : " cycles");
}

// "by 3: 3 phases, commutator 3 words of 21 bits, output at 3 times the input rate".
std::string InterpolationText(const EstimateTrace& trace) {
  const std::string l = std::to_string(trace.graph.interp);
  // The factor L serves as number of phases, number of commutator words and multiple of the rate.
  return "by " + l + ": " + l + " phases, commutator " + l + " words of " +
         Bits(trace.counts.commutator_width) + ", output at " + l + " times the input rate";
}

std::string ResultTable(const EstimateResult& result, const ResultNotes& notes) {
  const Tallies& t = result.tallies;
  // One width serves both count rows, so the columns line up under their headings. It is the
  // longest count, at least 4, plus a gap of 2: a count of 123456 gives columns of 8.
  size_t width = 4;
  for (const int32_t count : t.area_cnt) width = std::max(width, std::to_string(count).size());
  for (const int32_t count : t.power_cnt) width = std::max(width, std::to_string(count).size());
  width += 2;
  constexpr size_t kLabelWidth = 10;

  std::string table = PadRight("", kLabelWidth);
  // The kinds must stand in the order of the tallies' arrays, which are printed by position.
  for (const char* kind : {"INV", "HA", "FA", "FF"}) table += PadLeft(kind, width);
  table += "\n" + PadRight("#cells", kLabelWidth);
  for (const int32_t count : t.area_cnt) table += PadLeft(std::to_string(count), width);
  table += "\n" + PadRight("weighted", kLabelWidth);
  for (const int32_t count : t.power_cnt) table += PadLeft(std::to_string(count), width);
  table += "\n" + PadRight("area", kLabelWidth) + result.area + " sqmm\n";
  table += PadRight("power", kLabelWidth) + result.power + " uW\n";
  const EstimateSizes sizes = SizesOf(result.trace);
  table += PadRight("taps", kLabelWidth) + std::to_string(sizes.taps) + "\n";
  table += PadRight("input", kLabelWidth) + Bits(sizes.input_width) + "\n";
  table += PadRight("output", kLabelWidth) + Bits(sizes.output_width) + "\n";
  // Without a rounding summary neither row appears, so a full-width output has no "kept" line.
  if (const std::optional<RoundingSummary> rounding = RoundingOf(result.trace)) {
    table += PadRight("kept", kLabelWidth) + KeptText(*rounding) + "\n";
    table += PadRight("error", kLabelWidth) + ErrorText(*rounding) + "\n";
  }
  // The default is the first entry of FormTable, so reordering that table changes which form is
  // left unnamed.
  if (result.trace.form() != FormTable().front().form) {  // the default form goes unsaid
    table += PadRight("form", kLabelWidth) + FormName(result.trace.form()) + "\n";
  }
  if (const std::string& block = result.trace.graph.block_method; !block.empty()) {
    table += PadRight("block", kLabelWidth) + block + "\n";
  }
  // Zero levels stands for a form that is not pipelined.
  if (const AdderGraph& graph = result.trace.graph; graph.pipeline_levels > 0) {
    table += PadRight("pipeline", kLabelWidth) + PipelineText(graph) + "\n";
  }
  if (result.trace.graph.interp > 1) {
    table += PadRight("interp", kLabelWidth) + InterpolationText(result.trace) + "\n";
  }
  // The scaled integers are listed with the scale, since the user gave real values and has not
  // seen them yet.
  if (notes.scale) {
    table += PadRight("scale", kLabelWidth) + ScoreText(*notes.scale) + "\n";
    table += PadRight("coefs", kLabelWidth) + CoefListText(result.trace.params.coefs) + "\n";
  }
  if (notes.response != nullptr) table += ResponseLines(*notes.response, kLabelWidth);
  if (notes.liberty != nullptr) {
    table += LibertyLines(*notes.liberty, result, notes.reset, kLabelWidth);
  }
  return table;
}

std::string FormsTable(const std::vector<EstimateResult>& results, const ResultNotes& notes) {
  // Wide enough for the longest row label, "weighted INV", at 12 characters, and a gap of 2.
  constexpr size_t kLabelWidth = 14;
  size_t width = 12;
  for (const EstimateResult& r : results) {
    // Area and power are ready-made texts that can outgrow the 12 columns, so the width follows
    // the longest of them plus 2.
    for (const std::string& text : {r.area, r.power}) width = std::max(width, text.size() + 2);
  }
  std::string table = PadRight("", kLabelWidth);
  for (const EstimateResult& r : results) table += PadLeft(FormName(r.trace.form()), width);
  // Each row starts with the line break that ends the one before, so the table has no final
  // newline until the last row is done. For a refused form cell_of is not called, as its trace has
  // no parameters to read. The unit follows the last column.
  const auto row = [&](const std::string& label, auto cell_of, const char* unit = "") {
    table += "\n" + PadRight(label, kLabelWidth);
    for (const EstimateResult& r : results)
      table += PadLeft(r.estimated() ? cell_of(r) : "-", width);
    if (*unit != '\0') table += std::string("  ") + unit;
  };
  constexpr std::array<const char*, 4> kKinds = {"INV", "HA", "FA", "FF"};
  for (size_t k = 0; k < kKinds.size(); ++k) {
    row(kKinds[k], [k](const EstimateResult& r) { return std::to_string(r.tallies.area_cnt[k]); });
  }
  for (size_t k = 0; k < kKinds.size(); ++k) {
    row(std::string("weighted ") + kKinds[k],
        [k](const EstimateResult& r) { return std::to_string(r.tallies.power_cnt[k]); });
  }
  row(
      "area", [](const EstimateResult& r) { return r.area; }, "sqmm");
  row(
      "power", [](const EstimateResult& r) { return r.power; }, "uW");
  row("taps", [](const EstimateResult& r) { return std::to_string(SizesOf(r.trace).taps); });
  row("input", [](const EstimateResult& r) { return Bits(SizesOf(r.trace).input_width); });
  row("output", [](const EstimateResult& r) { return Bits(SizesOf(r.trace).output_width); });
  // Kept bits and rounding are taken from the first estimated form and printed once for all.
  if (const std::optional<RoundingSummary> rounding = RoundingOf(FirstEstimated(results).trace)) {
    table += "\n" + PadRight("kept", kLabelWidth) + KeptText(*rounding);
    const std::string first = ErrorText(*rounding);
    table += "\n" + PadRight("error", kLabelWidth) + first;
    // A pruned form errs by more than the rounding alone: its own line.
    for (const EstimateResult& r : results) {
      if (!r.estimated()) continue;
      // Dereferenced unchecked: this relies on each estimated form having a rounding summary when
      // the first has one.
      const std::string own = ErrorText(*RoundingOf(r.trace));
      // Comparing the finished texts means a difference too small to show does not add a line.
      if (own != first) table += "\n" + PadRight(FormName(r.trace.form()), kLabelWidth) + own;
    }
  }
  // One pipelined form is enough for both rows; an estimated form without stages then shows "0
  // levels".
  if (std::any_of(results.begin(), results.end(),
                  [](const EstimateResult& r) { return r.trace.graph.pipeline_levels > 0; })) {
    row("pipeline", [](const EstimateResult& r) {
      const int32_t levels = r.trace.graph.pipeline_levels;
      return std::to_string(levels) + (levels == 1 ? " level" : " levels");
    });
    row("latency", [](const EstimateResult& r) {
      const int32_t latency = r.trace.graph.latency;
      return std::to_string(latency) + (latency == 1 ? " cycle" : " cycles");
    });
  }
  if (FirstEstimated(results).trace.graph.interp > 1) {
    row("interp", [](const EstimateResult& r) { return std::to_string(r.trace.graph.interp); });
    row("commutator",
        [](const EstimateResult& r) { return Bits(r.trace.counts.commutator_width); });
  }
  // Ends the last row, so that the lines below start on their own.
  table += "\n";
  for (const EstimateResult& r : results) {
    // The reason for each "-" column stands below the table, where its length cannot upset the
    // columns.
    if (!r.estimated()) table += std::string(FormName(r.trace.form())) + ": " + r.refusal + "\n";
  }
  if (notes.scale) {
    table += PadRight("scale", kLabelWidth) + ScoreText(*notes.scale) + "\n";
    table += PadRight("coefs", kLabelWidth) +
             CoefListText(FirstEstimated(results).trace.params.coefs) + "\n";
  }
  if (notes.response != nullptr) table += ResponseLines(*notes.response, kLabelWidth);
  if (notes.liberty != nullptr) {
    // Library lines depend on the single result, so each estimated form gets its own block under
    // its name.
    for (const EstimateResult& r : results) {
      if (!r.estimated()) continue;
      table += std::string(FormName(r.trace.form())) + " form:\n" +
               LibertyLines(*notes.liberty, r, notes.reset, kLabelWidth);
    }
  }
  return table;
}

}  // namespace ventaric
