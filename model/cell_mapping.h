#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace ventaric {

/// How a cell's pins serve a kind.
struct CellPorts {
  std::vector<std::string> inputs;   ///< INV a; HA a, b; FA a, b, ci; FF clk, d
  std::vector<std::string> outputs;  ///< INV y; HA s, c; FA s, c; FF q
  /// An FF's clear and preset inputs with the level that keeps them inactive.
  std::vector<std::pair<std::string, bool>> ties;
};

/// A library cell that does the work of a kind, and its pins.
struct MappedCell {
  std::string name;
  CellPorts ports;
};

/// The library cells for INV, HA, FA and FF.
using CellMapping = std::array<MappedCell, 4>;

/// A 2-input multiplexer: inputs a (taken while s is low), b, s; output y, which is
/// !(s ? b : a) when `inverting`.
struct MuxCell {
  MappedCell cell;
  bool inverting = false;
};

}  // namespace ventaric
