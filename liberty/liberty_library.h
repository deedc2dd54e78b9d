#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "liberty/liberty_group.h"
#include "liberty/liberty_memory.h"
#include "liberty/liberty_units.h"
#include "liberty/lookup_table.h"
#include "liberty/truth_table.h"
#include "model/expected.h"

namespace ventaric {

/// One internal_power group of a pin: the typical energy of one rising and one falling
/// transition, in joules; a table the group lacks is empty.
struct PinEnergy {
  std::optional<double> rise_j;
  std::optional<double> fall_j;
  int line = 0;
};

/// One timing group of a pin: the arc from `related_pins` to the pin, its two tables (cell_rise
/// and cell_fall, or rise_constraint and fall_constraint) read at their typical entry, in
/// seconds; a table the group lacks is empty.
struct PinTiming {
  std::string related_pins;  ///< the related_pin attribute: pin names separated by blanks
  std::string type;          ///< timing_type; empty for a combinational arc
  std::optional<double> rise_s;
  std::optional<double> fall_s;
  std::optional<LookupTable> rise_table;  ///< the whole cell_rise (or rise_constraint) table
  std::optional<LookupTable> fall_table;
  std::optional<LookupTable> rise_transition;  ///< the output's rise_transition table
  std::optional<LookupTable> fall_transition;
  int line = 0;
};

/// Whether the blank-separated `names` (a related_pin) hold `name`.
bool RelatesTo(std::string_view names, std::string_view name);

/// The power and timing groups of a pin group, read once for all the pins it names.
struct PinArcs {
  std::vector<PinEnergy> energies;  ///< its internal_power groups in file order
  std::vector<PinTiming> timings;   ///< its timing groups, when the library declares time_unit
};

/// A pin of a cell, with figures in SI units.
struct LibertyPin {
  std::string name;
  std::string direction;                ///< input, output, inout, internal
  std::optional<double> capacitance_f;  ///< input capacitance in farads
  std::optional<TruthTable> function;   ///< over the cell's variables (LibertyCell)
  bool three_state = false;
  std::shared_ptr<const PinArcs> arcs;  ///< never null; shared by the pins of one pin group
  int line = 0;
};

/// The ff group of a sequential cell; functions over the cell's variables.
struct FlipFlopGroup {
  TruthTable clocked_on;
  TruthTable next_state;
  std::optional<TruthTable> clear;
  std::optional<TruthTable> preset;
  int line = 0;
};

/// A cell: area, leakage, pins. Its variables are its pins other than outputs (inputs, inout
/// and internal pins) in file order, then, for a cell with an ff group, the group's two state
/// names; functions are truth tables over them. A cell of more than six variables, or with
/// other storage, has no truth tables: it serves no kind.
struct LibertyCell {
  std::string name;
  std::optional<double> area;       ///< as written (square micrometres by convention)
  std::optional<double> leakage_w;  ///< cell_leakage_power in watts
  std::vector<LibertyPin> pins;
  std::vector<std::string> variables;
  std::optional<FlipFlopGroup> ff;
  bool other_storage = false;  ///< a latch, ff_bank or statetable group
  bool dont_use = false;
  int line = 0;
};

/// The pin of `cell` called `name`, or null.
const LibertyPin* FindPin(const LibertyCell& cell, const std::string& name);

/// What the figures need of a library.
struct LibertyLibrary {
  std::string name;
  LibertyUnits units;
  std::vector<LibertyCell> cells;
};

/// The cells of a parsed `library` group with units applied and every power table, and with a
/// time_unit every delay and constraint table, read at its typical entry (TypicalEntry). A fault
/// for a unit, a number, a table or a function; for a cell or pin name that cannot be written
/// into a netlist (VerilogNameFault), a second cell of one name, and a negative area,
/// capacitance, leakage, energy or delay (a constraint may be negative). The cells and pins are
/// counted in `memory`; a fault where they pass its bound.
Expected<LibertyLibrary> ReadLibrary(const LibertyGroup& library, LibertyMemory& memory);

}  // namespace ventaric
