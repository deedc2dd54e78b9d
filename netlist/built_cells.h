#pragma once

#include <string>

#include "estimate/estimate_trace.h"
#include "model/control_cells.h"
#include "model/tallies.h"
#include "netlist/netlist.h"

namespace ventaric {

/// The cells of a netlist by kind: INV, HA, FA, FF.
CellCounts BuiltCounts(const Netlist& netlist);

/// The control cells the Verilog writer puts in front of the netlist's flip-flops
/// (FlopControlCells of each), by kind: MUX, INV.
ControlCounts BuiltControlCounts(const Netlist& netlist, const ControlStyle& style);

/// Why the netlist's cells differ from the estimate's area counts, on one line; empty when they
/// are the same.
std::string BuiltDifference(const Netlist& netlist, const EstimateTrace& trace);

}  // namespace ventaric
