#include "cli/liberty_output.h"

#include <optional>

#include "cost/control_counting.h"
#include "model/quoted_text.h"
#include "report/library_estimate.h"

namespace ventaric {
namespace {

std::string Label(std::string_view label, size_t width) {
  std::string text(label);
  text.resize(std::max(width, text.size()), ' ');
  return text;
}

}  // namespace

// The control cells and the area with them, at the library's cell areas.
std::string ControlLines(const LibraryFigures& figures, const EstimateTrace& trace,
                         double area_sqmm, bool reset, size_t label_width) {
  const std::optional<ControlEstimate> control = LibraryControlCells(figures, trace, reset);
  if (!control) {
    const bool needed = CountControlCells(trace.graph, trace.counts, {reset, false})[kMux] > 0;
    return needed ? Label("control", label_width) + "no 2-input multiplexer in the library\n" : "";
  }
  if (control->counts == ControlCounts{}) return "";
  constexpr double kSqmmPerSqum = 1e-6;
  return Label("control", label_width) + "MUX " + std::to_string(control->counts[kMux]) + " " +
         figures.mux->cell + ", INV " + std::to_string(control->counts[kControlInv]) + " " +
         figures.kinds[kInv].cell + ": " + FigureText(control->area_squm) + " squm\n" +
         Label("with ctrl", label_width) + "area " +
         FigureText(area_sqmm + control->area_squm * kSqmmPerSqum) + " sqmm\n";
}

std::string LibertyLines(const LibraryFigures& figures, const EstimateTrace& trace,
                         double area_sqmm, bool reset, size_t label_width) {
  const Tallies& tallies = trace.counts.tallies;
  const std::optional<CriticalPath> path = LibraryPathOf(figures, trace);
  std::string cells = Label("cells", label_width);
  std::string leakage = Label("leakage", label_width);
  const std::optional<double> total = TotalLeakage(figures, tallies);
  leakage += total ? FigureText(*total) + " uW;" : std::string("not given;");
  for (const CellKind kind : kCellKinds) {
    const KindFigures& chosen = figures.kinds[kind];
    const std::string name(KindName(kind));
    cells += name + " " + chosen.cell + (kind == kFf ? "" : ", ");
    leakage +=
        " " + name + " " + (chosen.leakage_uw ? FigureText(*chosen.leakage_uw) : std::string("-"));
  }
  cells += " (" + Escape(figures.library) + ", activity " + FigureText(figures.activity) + ")\n";
  const std::string timing =
      path ? Label("timing", label_width) + CriticalPathText(*path) + "\n" : std::string();
  return cells + leakage + " uW per cell\n" +
         ControlLines(figures, trace, area_sqmm, reset, label_width) + timing;
}

}  // namespace ventaric
