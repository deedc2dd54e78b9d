#include "report/adder_graph_dot.h"

#include <limits>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace ventaric {

namespace {

std::string CellsLabel(const CellCounts& cells) {
  return "INV " + std::to_string(cells[kInv]) + "  HA " + std::to_string(cells[kHa]) + "  FA " +
         std::to_string(cells[kFa]);
}

// A box for every word that is no adder's output: a tap with its coefficient, the input and
// every register.
std::string WordNodes(const StructureReport& report) {
  std::set<std::string> adders;
  for (const AdderReport& adder : report.adders) adders.insert(adder.name);
  // Taps in tap order, then the other words by name.
  std::map<std::pair<int32_t, std::string>, std::string> words;
  for (const AdderReport& adder : report.adders) {
    for (const ReportTerm& term : adder.terms) {
      if (adders.count(term.source) != 0) continue;
      const int32_t order = term.tap >= 0 ? term.tap : std::numeric_limits<int32_t>::max();
      words[{order, term.source}] =
          term.tap >= 0 ? std::to_string(report.taps[static_cast<size_t>(term.tap)].coef) : "";
    }
  }
  for (const PartialSumReport& r : report.registers.partial_sums) {
    words[{std::numeric_limits<int32_t>::max(), r.name}] = "";
  }
  for (const PipelineRegisterReport& r : report.registers.pipeline) {
    words[{std::numeric_limits<int32_t>::max(), r.name}] = "stage " + std::to_string(r.stage);
  }
  std::string text;
  for (const auto& [key, coef] : words) {
    const std::string& name = key.second;
    text += "  " + name + " [shape=box, label=\"" + name + (coef.empty() ? "" : "\\n" + coef) +
            "\"];\n";
  }
  return text;
}

std::string AdderNode(const AdderReport& adder) {
  std::string label = adder.name;
  if (const std::optional<int64_t> times = adder.multiple ? adder.multiple : adder.weight) {
    label += "  x" + std::to_string(*times);
  }
  label += "\\n" + std::to_string(adder.width) + " bits\\n" + CellsLabel(adder.cells);
  const bool output = adder.role == NodeRole::kOutput || adder.role == NodeRole::kPhaseOutput;
  const char* shape = output ? "doubleoctagon" : "ellipse";
  return "  " + adder.name + " [shape=" + shape + ", label=\"" + label + "\"];\n";
}

std::string Edge(const ReportTerm& term, const std::string& target) {
  std::string label = term.subtracted ? "-" : "+";
  if (term.shift != 0) label += " <<" + std::to_string(term.shift);
  return "  " + term.source + " -> " + target + " [label=\"" + label + "\"" +
         (term.subtracted ? ", style=dashed" : "") + "];\n";
}

// The register edges: each partial-sum or pipeline register from the word it holds.
std::string RegisterEdges(const StructureReport& report) {
  std::string text;
  for (const PartialSumReport& r : report.registers.partial_sums) {
    text += "  " + r.holds + " -> " + r.name + " [label=\"z^-1\", style=bold];\n";
  }
  for (const PipelineRegisterReport& r : report.registers.pipeline) {
    text += "  " + r.holds + " -> " + r.name + " [label=\"z^-1\", style=bold];\n";
  }
  return text;
}

}  // namespace

std::string AdderGraphDot(const StructureReport& report) {
  std::string text =
      "digraph adders {\n  rankdir=LR;\n  node [fontname=\"Helvetica\"];\n"
      "  edge [fontname=\"Helvetica\", fontsize=10];\n";
  text += WordNodes(report);
  for (const AdderReport& adder : report.adders) text += AdderNode(adder);
  for (const AdderReport& adder : report.adders) {
    for (const ReportTerm& term : adder.terms) text += Edge(term, adder.name);
  }
  return text + RegisterEdges(report) + "}\n";
}

}  // namespace ventaric
