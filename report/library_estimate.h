#pragma once

#include <optional>

#include "estimate/critical_path.h"
#include "estimate/estimate_trace.h"
#include "liberty/cell_figures.h"
#include "model/control_cells.h"
#include "model/tallies.h"

namespace ventaric {

/// The leakage of all cells of the estimate in uW; nullopt when a cell's leakage is not given.
std::optional<double> TotalLeakage(const LibraryFigures& figures, const Tallies& tallies);

/// The control cells of the estimate with the library's multiplexer, and their area in squm
/// (the library's cell areas); nullopt when the library has no multiplexer.
struct ControlEstimate {
  ControlCounts counts{};
  double area_squm = 0.0;
};
std::optional<ControlEstimate> LibraryControlCells(const LibraryFigures& figures,
                                                   const EstimateTrace& trace, bool reset);

/// The critical path of the estimate with the library's delays, when it gives them.
std::optional<CriticalPath> LibraryPathOf(const LibraryFigures& figures,
                                          const EstimateTrace& trace);

}  // namespace ventaric
