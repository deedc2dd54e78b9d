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

namespace {

// The control counts times one figure of the multiplexer and of the inverter.
double ControlSum(const ControlCounts& counts, double mux, double inv) {
  return counts[kMux] * mux + counts[kControlInv] * inv;
}

}  // namespace

std::optional<ControlEstimate> LibraryControlCells(const LibraryFigures& figures,
                                                   const EstimateResult& result, bool reset) {
  if (!figures.mux) return std::nullopt;
  const EstimateTrace& trace = result.trace;
  const CostParams& cost = result.cost;
  const ControlStyle style{reset, figures.mux_inverting};
  const KindFigures& mux = *figures.mux;
  const KindFigures& inv = figures.kinds[kInv];
  ControlEstimate control;
  control.counts = CountControlCells(trace.graph, trace.counts, style);
  control.area_squm = ControlSum(control.counts, mux.area_squm, inv.area_squm) * cost.area_ratio;
  const ControlCounts weighted = WeightedControlCells(trace.graph, trace.counts, style);
  const double per_mhz = ControlSum(weighted, mux.power_uw_per_mhz, inv.power_uw_per_mhz);
  control.power_uw =
      per_mhz * cost.power_ratio * cost.fs_mhz / static_cast<double>(trace.graph.decim);
  if (mux.leakage_uw && inv.leakage_uw) {
    control.leakage_uw = ControlSum(control.counts, *mux.leakage_uw, *inv.leakage_uw);
  }
  return control;
}

std::optional<CriticalPath> LibraryPathOf(const LibraryFigures& figures,
                                          const EstimateTrace& trace) {
  if (!figures.timing) return std::nullopt;
  return CriticalPathOf(trace, *figures.timing);
}

}  // namespace ventaric
