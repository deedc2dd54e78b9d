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

// ", leakage <uW>" when the leakage is given.
std::string LeakageText(const std::optional<double>& leakage_uw) {
  return leakage_uw ? ", leakage " + FigureText(*leakage_uw) + " uW" : std::string();
}

// The control cells with their area, power and leakage, and the estimate's figures with them.
std::string ControlLines(const LibraryFigures& figures, const EstimateResult& result, bool reset,
                         size_t label_width) {
  const EstimateTrace& trace = result.trace;
  const std::optional<ControlEstimate> control = LibraryControlCells(figures, result, reset);
  if (!control) {
    const bool needed = CountControlCells(trace.graph, trace.counts, {reset, false})[kMux] > 0;
    return needed ? Label("control", label_width) + "no 2-input multiplexer in the library\n" : "";
  }
  if (control->counts == ControlCounts{}) return "";
  constexpr double kSqmmPerSqum = 1e-6;
  const std::optional<double> leakage = TotalLeakage(figures, trace.counts.tallies);
  const std::optional<double> leakage_with =
      leakage && control->leakage_uw ? std::optional<double>(*leakage + *control->leakage_uw)
                                     : std::nullopt;
  return Label("control", label_width) + "MUX " + std::to_string(control->counts[kMux]) + " " +
         figures.mux->cell + ", INV " + std::to_string(control->counts[kControlInv]) + " " +
         figures.kinds[kInv].cell + ": " + FigureText(control->area_squm) + " squm, " +
         FigureText(control->power_uw) + " uW" + LeakageText(control->leakage_uw) + "\n" +
         Label("with ctrl", label_width) + "area " +
         FigureText(result.area_sqmm + control->area_squm * kSqmmPerSqum) + " sqmm, power " +
         FigureText(result.power_uw + control->power_uw) + " uW" + LeakageText(leakage_with) + "\n";
}

std::string LibertyLines(const LibraryFigures& figures, const EstimateResult& result, bool reset,
                         size_t label_width) {
  const EstimateTrace& trace = result.trace;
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
  return cells + leakage + " uW per cell\n" + ControlLines(figures, result, reset, label_width) +
         timing;
}

}  // namespace ventaric
