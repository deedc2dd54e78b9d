#pragma once

#include <array>
#include <optional>
#include <string>

#include "liberty/cell_match.h"
#include "liberty/liberty_library.h"
#include "model/expected.h"

namespace ventaric {

/// A cell chosen for a kind, with the pins that serve it; the cell lives in the library.
struct ChosenCell {
  const LibertyCell* cell = nullptr;
  CellPorts ports;
};

/// Cell names for INV, HA, FA, FF; an empty entry leaves the choice to ChooseCells.
using CellNames = std::array<std::optional<std::string>, 4>;

/// The cell of each kind: the one named, which must do the kind's work, or else the smallest
/// by area of the cells that do it and are not marked dont_use (a flip-flop without clear and
/// preset before one with them; the first in the file among equals). A fault says which kind
/// has no cell or why a named cell does not serve.
Expected<std::array<ChosenCell, 4>> ChooseCells(const LibertyLibrary& library,
                                                const CellNames& names);

/// The multiplexer of the control cells: the smallest by area of the library's 2-input
/// multiplexers not marked dont_use (the first in the file among equals); nullopt when the
/// library has none.
std::optional<MuxCell> ChooseMux(const LibertyLibrary& library);

}  // namespace ventaric
