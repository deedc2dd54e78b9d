#include "report/structure_text.h"

#include <algorithm>
#include <array>
#include <map>

#include "estimate/form_table.h"
#include "model/expression_name.h"
#include "model/padding.h"

namespace ventaric {

namespace {

constexpr size_t kLineWidth = 100;

std::string Counted(int64_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string Term(const ReportTerm& term) {
  std::string text = term.source;
  if (term.shift != 0) text += "<<" + std::to_string(term.shift);
  return text;
}

// Words joined by blanks, broken into lines that continue at `indent`.
std::string Wrapped(const std::vector<std::string>& words, size_t first_column, size_t indent) {
  std::string text;
  size_t column = first_column;
  for (const std::string& word : words) {
    if (!text.empty() && column + 1 + word.size() > kLineWidth) {
      text += "\n" + std::string(indent, ' ');
      column = indent;
    } else if (!text.empty()) {
      text += ' ';
      ++column;
    }
    text += word;
    column += word.size();
  }
  return text;
}

std::vector<std::string> TermWords(const std::vector<ReportTerm>& terms) {
  std::vector<std::string> words;
  for (const ReportTerm& term : terms) {
    if (words.empty()) {
      words.push_back((term.subtracted ? "-" : "") + Term(term));
    } else {
      words.push_back(term.subtracted ? "-" : "+");
      words.push_back(Term(term));
    }
  }
  if (words.empty()) words.push_back("0");
  return words;
}

std::string CellsText(const CellCounts& cells) {
  return "INV " + std::to_string(cells[kInv]) + ", HA " + std::to_string(cells[kHa]) + ", FA " +
         std::to_string(cells[kFa]);
}

std::string TapsSection(const StructureReport& report) {
  std::string text = "Taps (" + std::to_string(report.taps.size()) + "): coefficient = digits\n";
  for (size_t t = 0; t < report.taps.size(); ++t) {
    text +=
        "  " +
        PadRight(ExpressionName(static_cast<int32_t>(t), static_cast<int32_t>(report.taps.size())),
                 7) +
        PadLeft(std::to_string(report.taps[t].coef), 20) + " = " +
        DigitsText(report.taps[t].digits) + "\n";
  }
  return text;
}

std::string InputSection(const InputWord& word) {
  return "Input word: " + Counted(word.in_width, "bit", "bits") + ", reduced range " +
         std::to_string(word.in_lo) + ".." + std::to_string(word.in_hi) +
         (word.signed_input ? " (signed input, sign bit inverted)" : "") + "\n";
}

// How an interpolator's phases read the taps and the samples; empty for any other filter.
std::string PhasesSection(const RegisterReport& r) {
  if (r.interp < 2) return "";
  const std::string l = std::to_string(r.interp);
  return "Interpolating by " + l + ": the output y<q> of phase q sums the taps c[q + " + l +
         " k] times tap<k>, the sample k input samples old (t<k> below)\n";
}

// The built adder's cells where they differ from the counted ones.
std::string BuiltCellsText(const AdderReport& adder, const CellCounts* built) {
  if (built == nullptr ||
      std::equal(adder.cells.begin(), adder.cells.begin() + kFf, built->begin())) {
    return "";
  }
  return " (built: " + CellsText(*built) + ")";
}

std::string AdderDetails(const AdderReport& adder, const CellCounts* built) {
  std::string text;
  // A shared sum enters the output with its signed weight in the taps; a multiplier-block adder
  // forms a multiple of the input.
  if (adder.weight) text += "weight " + std::to_string(*adder.weight) + "; ";
  if (adder.multiple) text += "x times " + std::to_string(*adder.multiple) + "; ";
  return text + "width " + std::to_string(adder.width) + ", constant " +
         std::to_string(adder.constant) + "; " + CellsText(adder.cells) +
         BuiltCellsText(adder, built) + "; " + Counted(adder.adders, "adder", "adders") +
         ", adder depth " + std::to_string(adder.adder_depth) + ", cell depth " +
         std::to_string(adder.cell_depth);
}

std::string AdderSection(const StructureReport& report) {
  size_t name_width = 3;
  for (const AdderReport& adder : report.adders) {
    name_width = std::max(name_width, adder.name.size());
  }
  const size_t indent = 2 + name_width + 3;
  std::string text = "Adders: terms; output width and constant; cells; two-input adders, depth\n";
  for (size_t i = 0; i < report.adders.size(); ++i) {
    const AdderReport& adder = report.adders[i];
    const CellCounts* built =
        report.built && i < report.built->adders.size() ? &report.built->adders[i] : nullptr;
    const std::string head = "  " + PadRight(adder.name, name_width) + " = ";
    text += head + Wrapped(TermWords(adder.terms), head.size(), indent) + "\n";
    text += std::string(indent, ' ') + AdderDetails(adder, built) + "\n";
  }
  return text;
}

std::string Words(int64_t count, int width) {
  return Counted(count, "word", "words") + " of " + Counted(width, "bit", "bits");
}

std::string PartialSums(const RegisterReport& r) {
  int64_t bits = 0;
  std::vector<std::string> words;
  for (const PartialSumReport& p : r.partial_sums) {
    bits += p.bits;
    words.push_back(p.name + "(" + p.holds + ") " + std::to_string(p.bits));
  }
  std::string text = "  partial sums    " +
                     Counted(static_cast<int64_t>(r.partial_sums.size()), "word", "words") + ", " +
                     Counted(bits, "bit", "bits");
  if (r.decim > 1 && r.partial_sums_every_sample) {
    text += ", clocked " + std::to_string(r.decim) + " times per output";
  }
  if (words.empty()) return text + "\n";
  return text + ":\n" + std::string(18, ' ') + Wrapped(words, 18, 18) + "\n";
}

// The pipeline registers stage by stage, each with the word it holds and its bits.
std::string PipelineRegisters(const RegisterReport& r) {
  int64_t bits = 0;
  std::map<int32_t, std::vector<std::string>> by_stage;
  for (const PipelineRegisterReport& p : r.pipeline) {
    bits += p.bits;
    by_stage[p.stage].push_back(p.name + "(" + p.holds + ") " + std::to_string(p.bits));
  }
  std::string text = "  pipeline        " +
                     Counted(static_cast<int64_t>(r.pipeline.size()), "word", "words") + ", " +
                     Counted(bits, "bit", "bits") + "\n";
  for (const auto& [stage, words] : by_stage) {
    const std::string head = "    into stage " + std::to_string(stage);
    text += PadRight(head, 18) + Wrapped(words, 18, 18) + "\n";
  }
  return text;
}

std::string RegisterGroup(NodeRole group, const RegisterReport& r) {
  switch (group) {
    case NodeRole::kDelayLine:
      return "  delay line      " + Words(r.delay_words, r.word_width) + "\n";
    case NodeRole::kDecimator:
      return "  decimator       " + Words(r.decimator_words, r.word_width) +
             (r.decimator_words > 0 ? ", clocked " + std::to_string(r.decim) + " times per output"
                                    : "") +
             "\n";
    case NodeRole::kPartialSum:
      return PartialSums(r);
    case NodeRole::kPipeline:
      return PipelineRegisters(r);
    default:
      return "";
  }
}

std::string RegisterSection(const std::vector<NodeRole>& groups, const RegisterReport& r) {
  std::string text = "Registers\n";
  for (const NodeRole group : groups) text += RegisterGroup(group, r);
  if (r.interp > 1) {
    text += "  commutator      " + Words(r.interp, r.commutator_width) + ", clocked " +
            std::to_string(r.interp) + " times per input sample\n";
  }
  text += "  input inverter  " + std::string(r.input_inverter ? "1 INV" : "none") + "\n";
  text += "  flip-flops      " + std::to_string(r.ff) + " (weighted " +
          std::to_string(r.ff_weighted) + ")\n";
  return text;
}

std::string CountsRow(const char* name, const CellCounts& counts) {
  std::string text = PadRight(name, 12);
  for (const int32_t n : counts) text += PadLeft(std::to_string(n), 10);
  return text + "\n";
}

// The built circuit's cells below the estimate's, and why they differ.
std::string BuiltRows(const std::optional<BuiltReport>& built) {
  if (!built) return "";
  if (!built->error.empty()) return "  built: " + built->error + "\n";
  std::string text = CountsRow("  built", built->totals);
  if (!built->reason.empty()) text += "  built differs: " + built->reason + "\n";
  return text;
}

std::string TotalsSection(const Tallies& totals, const std::optional<BuiltReport>& built) {
  constexpr std::array<const char*, 4> kKinds = {"INV", "HA", "FA", "FF"};
  std::string text = PadRight("Totals", 12);
  for (const char* kind : kKinds) text += PadLeft(kind, 10);
  return text + "\n" + CountsRow("  cells", totals.area_cnt) +
         CountsRow("  weighted", totals.power_cnt) + BuiltRows(built);
}

// The control cells when there are any: the four counts leave them out.
std::string ControlLine(const std::optional<ControlReport>& control) {
  if (!control || control->enable_muxes + control->reset_muxes == 0) return "";
  return "Control cells MUX " + std::to_string(control->enable_muxes + control->reset_muxes) +
         " (enable " + std::to_string(control->enable_muxes) + ", reset " +
         std::to_string(control->reset_muxes) + "), INV " + std::to_string(control->inverters) +
         "; not in the four counts\n";
}

std::string CriticalPathLine(const std::optional<CriticalPath>& path) {
  return path ? "Critical path " + CriticalPathText(*path) + "\n" : "";
}

// How the graph is pipelined and how long each stage takes.
std::string PipelineLines(const StructureReport& report) {
  if (report.pipeline_levels == 0) return "";
  std::string text = "Pipelined after every " +
                     Counted(report.pipeline_levels, "adder level", "adder levels") + ": " +
                     Counted(report.stages, "stage", "stages") + ", latency " +
                     Counted(report.latency, "cycle", "cycles") + "\n";
  for (size_t k = 0; k < report.stage_paths.size(); ++k) {
    text += "  stage " + std::to_string(k) + "  " + CriticalPathText(report.stage_paths[k]) + "\n";
  }
  return text;
}

// What an exact search says of the block it gives.
std::string ProofText(const BlockProof& proof, int32_t adders) {
  if (proof.proven) return "proven optimal";
  return "best found; no block of fewer than " + Counted(proof.lower_bound, "adder", "adders") +
         " exists, a gap of " + std::to_string(adders - proof.lower_bound);
}

// The multiplier block and the adders that sum its products, as the literature counts them.
std::string BlockLine(const StructureReport& report) {
  std::string text = "Multiplier block " + Counted(report.block_adders, "adder", "adders") +
                     " (adder depth " + std::to_string(report.block_depth) + ")";
  if (report.block_lower_bound)
    text += ", lower bound " + std::to_string(*report.block_lower_bound);
  if (!report.block_method.empty()) text += ", chosen by " + report.block_method;
  if (report.block_proof) text += " (" + ProofText(*report.block_proof, report.block_adders) + ")";
  text += "; structural " + Counted(report.structural_adders, "adder", "adders");
  if (report.pre_adders > 0) text += "; pre-adders " + std::to_string(report.pre_adders);
  return text + "\n";
}

}  // namespace

// The summary comes first, the details of how it is reached below it.
std::string StructureText(const StructureReport& report) {
  const std::string metrics =
      "Adder count " + std::to_string(report.adder_count) + ", adder depth " +
      std::to_string(report.adder_depth) + ", cell depth " + std::to_string(report.cell_depth) +
      "\n" + BlockLine(report) + CriticalPathLine(report.critical_path) + PipelineLines(report);
  const std::string title = FormOf(report.form).title;
  return (title.empty() ? "" : title + "\n") + TotalsSection(report.totals, report.built) +
         ControlLine(report.control) + metrics + "\n" + TapsSection(report) +
         InputSection(report.word) + PhasesSection(report.registers) + "\n" + AdderSection(report) +
         "\n" + RegisterSection(report.register_groups, report.registers);
}

}  // namespace ventaric
