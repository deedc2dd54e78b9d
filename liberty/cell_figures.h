#pragma once

#include <array>
#include <optional>
#include <string>

#include "liberty/cell_choice.h"
#include "liberty/liberty_number.h"
#include "model/cell_timing.h"
#include "model/expected.h"

namespace ventaric {

/// Transitions per output per clock cycle when none is given: a random signal changes in half
/// the cycles.
inline constexpr double kDefaultActivity = 0.5;

/// The figures of the cell chosen for one kind.
struct KindFigures {
  std::string cell;
  CellPorts ports;
  double area_squm = 0.0;            ///< the cell's area attribute
  double power_uw_per_mhz = 0.0;     ///< switching energy per clock cycle, as uW per MHz
  std::optional<double> leakage_uw;  ///< cell_leakage_power in uW, when the library gives it
};

/// The figures of the four chosen cells and what they were computed with.
struct LibraryFigures {
  std::string library;     ///< the library's name
  double activity = 0.0;   ///< transitions per data pin per cycle
  double fanout_f = 0.0;   ///< one fan-out: the mean capacitance of the data inputs, farads
  double voltage_v = 0.0;  ///< nom_voltage in volts
  std::array<KindFigures, 4> kinds;
  /// The multiplexer of the control cells (ChooseMux), priced as a logic cell; nullopt when the
  /// library has none.
  std::optional<KindFigures> mux;
  bool mux_inverting = false;        ///< the multiplexer's output is !(s ? b : a)
  std::optional<CellTiming> timing;  ///< the cells' delays, when the library gives them all
};

/// The chosen cells and their pins, for a netlist of the library's cells.
CellMapping MappingOf(const LibraryFigures& figures);

/// The multiplexer and its pins, for the control cells of a netlist of the library's cells.
std::optional<MuxCell> MuxMappingOf(const LibraryFigures& figures);

/// The area and the power of each chosen cell. Per clock cycle a cell switches: every output
/// pin `activity` times, each transition taking its internal energy (the mean over the pin's
/// internal_power groups of the mean of rise and fall at the typical entry) and, on the
/// outputs the kind uses, the charge of one fan-out C V^2 / 2; every data input pin
/// `activity` times with its own internal energy; a flip-flop's clock pin twice (its rise and
/// fall energies) plus its capacitance charged and discharged, C_clk V^2. The energy per
/// cycle in pJ is the power in uW per MHz. The delays are CellTimingOf's. A fault names a
/// missing area, capacitance or power table.
Expected<LibraryFigures> FiguresOf(const LibertyLibrary& library,
                                   const std::array<ChosenCell, 4>& chosen, double activity);

}  // namespace ventaric
