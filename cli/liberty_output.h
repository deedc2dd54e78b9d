#pragma once

#include <optional>
#include <string>

#include "estimate/critical_path.h"
#include "estimate/estimate_trace.h"
#include "liberty/cell_figures.h"
#include "model/tallies.h"
#include "study/estimate_texts.h"

namespace ventaric {

/// The chosen cells, the leakage, the control cells (with `reset` when asked) with their area,
/// power and leakage and the estimate's figures with them, and the critical path (when the
/// library gives delays) as lines of a result table, labels `label_width` wide.
std::string LibertyLines(const LibraryFigures& figures, const EstimateResult& result, bool reset,
                         size_t label_width);

}  // namespace ventaric
