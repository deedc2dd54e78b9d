#pragma once

#include <cstdint>

#include "estimate/estimate_trace.h"

namespace ventaric {

/// The most cells (INV, HA, FA and FF) a netlist may hold: about 130 MB of Verilog and 100 MB of
/// netlist in memory. Larger filters are refused before anything is built.
inline constexpr uint64_t kMaxBuiltCells = uint64_t{1} << 20;

/// The cells a netlist of the estimate holds: every adder's cells as counted, the input
/// inverter, and the flip-flops of the register words it builds.
uint64_t CellsToBuild(const EstimateTrace& trace);

}  // namespace ventaric
