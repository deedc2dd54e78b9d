#pragma once

#include <string>
#include <string_view>

#include "netlist/netlist.h"

namespace ventaric {

/// Verilog-2001 modules of the four cells: INV (a, y), HA (a, b, s, c), FA (a, b, ci, s, c)
/// and FF (clk, en, d, q), a flip-flop that loads d at a rising clock edge while en is high.
std::string VerilogCells();

/// The filter as a Verilog-2001 module `name` built from the cell modules: ports clk, ce_out
/// (only with decimation), the input sample x and the output y. Instances are named after their
/// adder, column, kind and number (s12_c3_fa0; s12_n_c3_ha0 in the subtracted sum of s12;
/// out_c5_inv0 in the output adder), flip-flops after their word and bit (tap3_b0).
std::string VerilogFilter(const Netlist& netlist, std::string_view name);

/// A whole Verilog file: a header comment on the ports and the cell counts, the cell modules
/// and the filter module "fir".
std::string VerilogFile(const Netlist& netlist);

}  // namespace ventaric
