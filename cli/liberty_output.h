#pragma once

#include <optional>
#include <string>

#include "estimate/critical_path.h"
#include "estimate/estimate_trace.h"
#include "liberty/cell_figures.h"
#include "model/tallies.h"

namespace ventaric {

/// The chosen cells, the leakage, the control cells (with `reset` when asked) and the area with
/// them (`area_sqmm` the estimate's), and the critical path (when the library gives delays) as
/// lines of a result table, labels `label_width` wide.
std::string LibertyLines(const LibraryFigures& figures, const EstimateTrace& trace,
                         double area_sqmm, bool reset, size_t label_width);

}  // namespace ventaric
