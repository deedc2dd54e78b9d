#pragma once

#include "estimate/estimate_trace.h"
#include "report/structure_report.h"

namespace ventaric {

/// The structure report of an estimate with the cells of its built netlist beside the
/// estimate's (or why no netlist could be built) and its control cells, with a reset when
/// `reset`; with `timing`, also its critical path.
StructureReport MakeStructureReportWithBuilt(const EstimateTrace& trace,
                                             const CellTiming* timing = nullptr,
                                             bool reset = false);

}  // namespace ventaric
