#pragma once

#include <array>
#include <optional>

#include "liberty/cell_choice.h"
#include "model/cell_timing.h"

namespace ventaric {

/// The delays of the four chosen cells, each arc's rise and fall tables read at their typical
/// entry and their mean taken (the larger over the groups of one arc): for the inverter, the half
/// and the full adder, every input pin to each output the kind uses (over the pin's timing groups
/// whose related_pin names the input, combinational ones); the flip-flop's rising_edge arc from its
/// clock to its output and the setup_rising constraint of its data input. Empty when a cell lacks
/// one of them (or the library declares no time_unit).
std::optional<CellTiming> CellTimingOf(const std::array<ChosenCell, 4>& chosen);

}  // namespace ventaric
