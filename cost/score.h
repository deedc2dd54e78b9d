#pragma once

#include <array>
#include <cstdint>

#include "model/cell_cost.h"
#include "model/tallies.h"

namespace ventaric {

/// Cell area in sqmm: the cell areas weighted by `area_cnt`, times `area_ratio`, times 10^-6.
/// Formed in extended precision; a result beyond the double range is infinite.
double Area(const CellCounts& area_cnt, const CellCost& cell_cost, double area_ratio);

/// Power in uW: the cell powers weighted by `power_cnt`, times `power_ratio`, times `fs_mhz`,
/// divided by `decim` (at least 1). Formed in extended precision; beyond the double range it
/// is infinite.
double Power(const CellCounts& power_cnt, const CellCost& cell_cost, double power_ratio,
             double fs_mhz, int64_t decim);

}  // namespace ventaric
