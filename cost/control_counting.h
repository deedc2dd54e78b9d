#pragma once

#include "cost/adder_counting.h"
#include "model/adder_graph.h"
#include "model/control_cells.h"

namespace ventaric {

/// The control cells of the graph's registers as the netlist builds them: FlopControlCells for
/// every flip-flop of a register that holds an input sample or a sum (a register at the output
/// rate gets enables), `counts` giving the bits of each register of a sum.
ControlCounts CountControlCells(const AdderGraph& graph, const AdderCounts& counts,
                                const ControlStyle& style);

/// The same cells weighted by how often their registers load per output sample, as the
/// estimate weighs the flip-flops.
ControlCounts WeightedControlCells(const AdderGraph& graph, const AdderCounts& counts,
                                   const ControlStyle& style);

}  // namespace ventaric
