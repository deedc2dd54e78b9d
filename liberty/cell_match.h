#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "liberty/liberty_library.h"
#include "model/cell_mapping.h"
#include "model/expected.h"
#include "model/tallies.h"

namespace ventaric {

/// The four cell kinds of the estimate, in its order.
inline constexpr std::array<CellKind, 4> kCellKinds{kInv, kHa, kFa, kFf};

/// "INV", "HA", "FA", "FF".
std::string_view KindName(CellKind kind);

/// The pins by which `cell` does the work of `kind`, recognised from its truth tables: an
/// inverter (one input, output !a), a half adder (outputs a^b and a&b), a full adder (outputs
/// a^b^c and the majority), a D flip-flop (ff group clocked on a pin not inverted, next state
/// a pin, an output that is the state; clear and preset allowed when a level of their own
/// inputs holds them inactive). Otherwise why not, placed at the cell's name, its message
/// completing "cell X is not ...: ".
Expected<CellPorts> MatchCell(const LibertyCell& cell, CellKind kind);

/// The pins by which `cell` is a 2-input multiplexer, recognised from its truth table: three
/// inputs and one output that is s ? b : a, or its complement (inverting). Inputs in the order
/// a, b, s. Otherwise why not, placed at the cell's name.
Expected<MuxCell> MatchMux(const LibertyCell& cell);

/// "an inverter", "a half adder", "a full adder", "a D flip-flop on the rising edge".
std::string_view KindDescription(CellKind kind);

}  // namespace ventaric
