#pragma once

#include <optional>

#include "estimate/critical_path.h"
#include "estimate/estimate_trace.h"
#include "liberty/cell_figures.h"
#include "model/control_cells.h"
#include "model/tallies.h"
#include "study/estimate_texts.h"

namespace ventaric {

/// The leakage of all cells of the estimate in uW; nullopt when a cell's leakage is not given.
std::optional<double> TotalLeakage(const LibraryFigures& figures, const Tallies& tallies);

/// The control cells of the estimate with the library's multiplexer and their figures, priced
/// as the other cells are: the area in squm (the library's cell areas times the area ratio),
/// the switching power in uW (the cells weighted by how often their registers load, times the
/// power ratio and the output rate) and the leakage in uW (nullopt when the multiplexer's or
/// the inverter's is not given).
struct ControlEstimate {
  ControlCounts counts{};
  double area_squm = 0.0;
  double power_uw = 0.0;
  std::optional<double> leakage_uw;
};

/// The control cells of `result`'s estimate with a reset or not; nullopt when the library has
/// no multiplexer.
std::optional<ControlEstimate> LibraryControlCells(const LibraryFigures& figures,
                                                   const EstimateResult& result, bool reset);

/// The critical path of the estimate with the library's delays, when it gives them.
std::optional<CriticalPath> LibraryPathOf(const LibraryFigures& figures,
                                          const EstimateTrace& trace);

}  // namespace ventaric
