#pragma once

#include <string>
#include <vector>

#include "model/cell_timing.h"
#include "study/sweep.h"

namespace ventaric {

/// The rows as a table: bits, the cells INV, HA, FA, FF, area in sqmm and power in uW; with
/// `timing`, the critical path's period in ns and the highest sample rate in MHz; with
/// figures, the attenuation of each stopband and the ripple of each passband in dB, then the
/// quantization error, and a last row "real" of the real-valued filter's figures. A failed row
/// gives its fault after the bits.
std::string SweepTable(const std::vector<SweepRow>& rows, const CellTiming* timing = nullptr);

}  // namespace ventaric
