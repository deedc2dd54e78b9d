#include "report/library_estimate.h"

#include "cost/control_counting.h"

namespace ventaric {

std::optional<double> TotalLeakage(const LibraryFigures& figures, const Tallies& tallies) {
  double total = 0.0;
  for (const CellKind kind : kCellKinds) {
    const std::optional<double>& leakage = figures.kinds[kind].leakage_uw;
    if (!leakage) return std::nullopt;
    total += tallies.area_cnt[kind] * *leakage;
  }
  return total;
}

std::optional<ControlEstimate> LibraryControlCells(const LibraryFigures& figures,
                                                   const EstimateTrace& trace, bool reset) {
  if (!figures.mux) return std::nullopt;
  ControlEstimate control;
  control.counts = CountControlCells(trace.graph, trace.counts, {reset, figures.mux_inverting});
  control.area_squm = control.counts[kMux] * figures.mux->area_squm +
                      control.counts[kControlInv] * figures.kinds[kInv].area_squm;
  return control;
}

std::optional<CriticalPath> LibraryPathOf(const LibraryFigures& figures,
                                          const EstimateTrace& trace) {
  if (!figures.timing) return std::nullopt;
  return CriticalPathOf(trace, *figures.timing);
}

}  // namespace ventaric
