#include "estimate/adder_graph_dot.h"

#include <set>

#include "model/expression_name.h"

namespace ventaric {

namespace {

std::string Name(int32_t source, int32_t tap_cnt) { return ExpressionName(source, tap_cnt); }

std::string CellsLabel(const CellCounts& cells) {
  return "INV " + std::to_string(cells[kInv]) + "  HA " + std::to_string(cells[kHa]) + "  FA " +
         std::to_string(cells[kFa]);
}

std::string TapNodes(const StructureReport& report) {
  const auto tap_cnt = static_cast<int32_t>(report.taps.size());
  std::set<int32_t> used;
  for (const AdderReport& adder : report.adders) {
    for (const PlanTerm& term : adder.terms) {
      if (term.source < tap_cnt) used.insert(term.source);
    }
  }
  std::string text;
  for (const int32_t t : used) {
    text += "  " + Name(t, tap_cnt) + " [shape=box, label=\"" + Name(t, tap_cnt) + "\\n" +
            std::to_string(report.taps[static_cast<size_t>(t)].coef) + "\"];\n";
  }
  return text;
}

std::string AdderNode(const AdderReport& adder) {
  std::string label = adder.name;
  if (adder.index >= 0) label += "  x" + std::to_string(adder.value);
  label += "\\n" + std::to_string(adder.width) + " bits\\n" + CellsLabel(adder.cells);
  const char* shape = adder.index >= 0 ? "ellipse" : "doubleoctagon";
  return "  " + adder.name + " [shape=" + shape + ", label=\"" + label + "\"];\n";
}

std::string Edge(const PlanTerm& term, const AdderReport& adder, int32_t tap_cnt) {
  std::string label = term.subtracted ? "-" : "+";
  if (term.shift != 0) label += " <<" + std::to_string(term.shift);
  return "  " + Name(term.source, tap_cnt) + " -> " + adder.name + " [label=\"" + label + "\"" +
         (term.subtracted ? ", style=dashed" : "") + "];\n";
}

}  // namespace

std::string AdderGraphDot(const StructureReport& report) {
  const auto tap_cnt = static_cast<int32_t>(report.taps.size());
  std::string text =
      "digraph adders {\n  rankdir=LR;\n  node [fontname=\"Helvetica\"];\n"
      "  edge [fontname=\"Helvetica\", fontsize=10];\n";
  text += TapNodes(report);
  for (const AdderReport& adder : report.adders) text += AdderNode(adder);
  for (const AdderReport& adder : report.adders) {
    for (const PlanTerm& term : adder.terms) text += Edge(term, adder, tap_cnt);
  }
  return text + "}\n";
}

}  // namespace ventaric
