#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "estimate/estimate_trace.h"
#include "model/cell_mapping.h"
#include "model/control_cells.h"
#include "model/tallies.h"
#include "netlist/netlist.h"

namespace ventaric {

/// How the Verilog of a netlist is written.
struct VerilogStyle {
  std::string module = "fir";  ///< the filter module
  std::string cell_prefix;     ///< put before the cell modules' names: "lp_" gives lp_FA
  bool reset = false;          ///< an input rst that sets every flip-flop to its reset value
  std::string generator;       ///< the program that wrote the file, with its version
  /// A standard-cell library's cells, instantiated with their own pin names in place of the
  /// cell modules, which are then not written.
  std::optional<CellMapping> library_cells;
  /// The library's multiplexer, which builds a register's enable and reset in front of its D
  /// pin; needed with library cells whenever a flip-flop has an enable or a reset.
  std::optional<MuxCell> library_mux;

  /// How the control cells are built: the reset, and the polarity of the multiplexer.
  ControlStyle Control() const;

  /// The name of the cell module of `kind`: INV, HA, FA or FF after the prefix.
  std::string CellModule(CellKind kind) const;
};

/// Verilog-2001 modules of the cells: INV (a, y), HA (a, b, s, c), FA (a, b, ci, s, c), FF
/// (clk, d, q), a flip-flop that loads d at every rising clock edge, and MUX (a, b, s, y), the
/// control cell y = s ? b : a that builds a register's enable and reset.
std::string VerilogCells(const VerilogStyle& style);

/// The filter as a Verilog-2001 module built from the cell modules: ports clk, rst (only with a
/// reset), ce (only with decimation), the input sample x and the output y. Instances are named
/// after their adder, column, kind and number (s12_c3_fa0; s12_n_c3_ha0 in the subtracted sum
/// of s12; out_c5_inv0 in the output adder), flip-flops after their word and bit (tap3_b0).
/// Written to `stream` block by block; a stream that fails stays failed.
void WriteVerilogFilter(const Netlist& netlist, const VerilogStyle& style, std::ostream& stream);

/// A whole Verilog file: a header on the filter (coefficients, input range, constants,
/// decimation, the ports and the cell counts), `timescale, `default_nettype none (restored to
/// wire at the end), the cell modules (not with library cells) and the filter module, written
/// to `stream` block by block.
void WriteVerilogFile(const Netlist& netlist, const EstimateTrace& trace, const VerilogStyle& style,
                      std::ostream& stream);

}  // namespace ventaric
