#include "estimate/structure_text.h"

#include <algorithm>
#include <array>

#include "model/expression_name.h"
#include "model/padding.h"

namespace ventaric {

namespace {

constexpr size_t kLineWidth = 100;

std::string Counted(int64_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string Term(const PlanTerm& term, int32_t tap_cnt) {
  std::string text = ExpressionName(term.source, tap_cnt);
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

std::vector<std::string> TermWords(const std::vector<PlanTerm>& terms, int32_t tap_cnt) {
  std::vector<std::string> words;
  for (const PlanTerm& term : terms) {
    if (words.empty()) {
      words.push_back((term.subtracted ? "-" : "") + Term(term, tap_cnt));
    } else {
      words.push_back(term.subtracted ? "-" : "+");
      words.push_back(Term(term, tap_cnt));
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
  // A subexpression's sum enters the output with this signed weight (its value in the taps).
  if (adder.index >= 0) text += "weight " + std::to_string(adder.value) + "; ";
  return text + "width " + std::to_string(adder.width) + ", constant " +
         std::to_string(adder.constant) + "; " + CellsText(adder.cells) +
         BuiltCellsText(adder, built) + "; " + Counted(adder.adders, "adder", "adders") +
         ", adder depth " + std::to_string(adder.adder_depth) + ", cell depth " +
         std::to_string(adder.cell_depth);
}

std::string AdderSection(const StructureReport& report) {
  const auto tap_cnt = static_cast<int32_t>(report.taps.size());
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
    text += head + Wrapped(TermWords(adder.terms, tap_cnt), head.size(), indent) + "\n";
    text += std::string(indent, ' ') + AdderDetails(adder, built) + "\n";
  }
  return text;
}

std::string Words(int64_t count, int width) {
  return Counted(count, "word", "words") + " of " + Counted(width, "bit", "bits");
}

std::string RegisterSection(const RegisterReport& r) {
  std::string text = "Registers\n";
  text += "  delay line      " + Words(r.delay_words, r.word_width) + "\n";
  text += "  decimator       " + Words(r.decimator_words, r.word_width);
  if (r.decimator_words > 0) text += ", clocked " + std::to_string(r.decim) + " times per output";
  text += "\n  input inverter  " + std::string(r.input_inverter ? "1 INV" : "none") + "\n";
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

std::string CriticalPathLine(const std::optional<CriticalPath>& path) {
  return path ? "Critical path " + CriticalPathText(*path) + "\n" : "";
}

}  // namespace

// The summary comes first, the details of how it is reached below it.
std::string StructureText(const StructureReport& report) {
  const std::string metrics = "Adder count " + std::to_string(report.adder_count) +
                              ", adder depth " + std::to_string(report.adder_depth) +
                              ", cell depth " + std::to_string(report.cell_depth) + "\n" +
                              CriticalPathLine(report.critical_path);
  return TotalsSection(report.totals, report.built) + metrics + "\n" + TapsSection(report) +
         InputSection(report.word) + "\n" + AdderSection(report) + "\n" +
         RegisterSection(report.registers);
}

}  // namespace ventaric
