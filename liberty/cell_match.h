#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "liberty/liberty_library.h"
#include "model/tallies.h"

namespace ventaric {

/// The four cell kinds of the estimate, in its order.
inline constexpr std::array<CellKind, 4> kCellKinds{kInv, kHa, kFa, kFf};

/// "INV", "HA", "FA", "FF".
std::string_view KindName(CellKind kind);

/// How a cell's pins serve a kind.
struct CellPorts {
  std::vector<std::string> inputs;   ///< INV a; HA a, b; FA a, b, ci; FF clk, d
  std::vector<std::string> outputs;  ///< INV y; HA s, c; FA s, c; FF q
  /// An FF's clear and preset inputs with the level that keeps them inactive.
  std::vector<std::pair<std::string, bool>> ties;
};

/// The pins by which `cell` does the work of `kind`, recognised from its truth tables: an
/// inverter (one input, output !a), a half adder (outputs a^b and a&b), a full adder (outputs
/// a^b^c and the majority), a D flip-flop (ff group clocked on a pin not inverted, next state
/// a pin, an output that is the state; clear and preset allowed when a level of their own
/// inputs holds them inactive). Otherwise why not, completing "cell X is not ...: ".
std::variant<CellPorts, std::string> MatchCell(const LibertyCell& cell, CellKind kind);

/// "an inverter", "a half adder", "a full adder", "a D flip-flop on the rising edge".
std::string_view KindDescription(CellKind kind);

}  // namespace ventaric
