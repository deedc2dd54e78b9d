#include "report/built_report.h"

#include "cost/control_counting.h"
#include "netlist/build_netlist.h"
#include "netlist/built_cells.h"

namespace ventaric {

namespace {

BuiltReport MakeBuiltReport(const EstimateTrace& trace) {
  BuiltReport built;
  const Expected<Netlist> netlist = TryBuildNetlist(trace);
  if (!netlist) {
    built.error = netlist.error().message;
    return built;
  }
  built.totals = BuiltCounts(*netlist);
  for (const AdderCells& adder : netlist->adders) built.adders.push_back(adder.cells);
  built.reason = BuiltDifference(*netlist, trace);
  return built;
}

}  // namespace

// The generic netlist's control cells: its multiplexer does not invert.
ControlReport MakeControlReport(const EstimateTrace& trace, bool reset) {
  const ControlCounts enable = CountControlCells(trace.graph, trace.counts, {false, false});
  const ControlCounts all = CountControlCells(trace.graph, trace.counts, {reset, false});
  return {enable[kMux], all[kMux] - enable[kMux], all[kControlInv]};
}

StructureReport MakeStructureReportWithBuilt(const EstimateTrace& trace, const CellTiming* timing,
                                             bool reset) {
  StructureReport report = MakeStructureReport(trace, timing);
  report.built = MakeBuiltReport(trace);
  report.control = MakeControlReport(trace, reset);
  return report;
}

}  // namespace ventaric
