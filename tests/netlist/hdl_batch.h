#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "block/block_choice.h"
#include "estimate/pipelining.h"
#include "model/adder_graph.h"
#include "model/cell_mapping.h"
#include "model/control_cells.h"
#include "model/filter_params.h"
#include "model/tallies.h"
#include "netlist/netlist.h"

namespace ventaric {

/// One filter to build, simulate and synthesise.
struct HdlCase {
  std::string name;
  FilterParams params;
  NetlistOptions options{};  ///< a registered output is checked one cycle later
  bool reset = false;        ///< built with a reset, pulsed in the first cycle; no X after it
  FilterForm form = FilterForm::kDirect;
  BlockChoice block{};                             ///< the transposed form's multiplier block
  Pipelining pipelining{};                         ///< how the form is pipelined
  std::optional<AdderGraph> graph = std::nullopt;  ///< made by hand, built in place of the form's
};

/// A standard-cell library whose cells the netlists instantiate.
struct HdlLibrary {
  CellMapping cells;
  std::optional<MuxCell> mux;  ///< the multiplexer of the control cells
  std::string models;          ///< the library's Verilog models, a file that iverilog compiles too
};

/// What the tools reported for a batch of filters.
struct HdlBatchResult {
  std::string error;                            ///< a tool that could not run, or empty
  int64_t checked = 0;                          ///< output samples compared by the testbench
  std::vector<std::string> mismatches;          ///< one line per wrong output sample
  std::string iverilog_warnings;                ///< iverilog -Wall's messages on the netlists
  std::string yosys_warnings;                   ///< yosys's warning lines
  std::map<std::string, CellCounts> stat;       ///< yosys cell counts by filter module
  std::map<std::string, CellCounts> built;      ///< the builder's counts by filter module
  std::map<std::string, CellCounts> estimated;  ///< the estimate's area counts by filter module
  /// Yosys's multiplexers by filter module (its inverters count as INV, with the adders').
  std::map<std::string, int32_t> stat_muxes;
  std::map<std::string, ControlCounts> built_control;      ///< the builder's control cells
  std::map<std::string, ControlCounts> estimated_control;  ///< the estimate's control cells
  /// Filter modules whose library netlist still holds a behavioural `? :`.
  std::vector<std::string> behavioural;
};

/// Builds every case's netlist into one Verilog file with one testbench, simulates it with
/// iverilog and counts its cells with yosys, in a fresh temporary folder. The testbench
/// compares every checked output sample with the filter output computed from the parameters.
/// Module names are "f" and the case's position. With VENTARIC_HDL_KEEP set in the environment
/// the folder stays, for a look at the files. With `library`, the netlists instantiate its cells,
/// simulated with its models; yosys counts them as black boxes, and iverilog's warnings on the
/// models themselves are left out.
HdlBatchResult RunHdlBatch(const std::vector<HdlCase>& cases, unsigned seed,
                           const HdlLibrary* library = nullptr);

}  // namespace ventaric
