#pragma once

#include <array>
#include <cstddef>

#include "model/tallies.h"

namespace ventaric {

/// The two figures of a cell kind: its area (squm per cell) and its power (uW per MHz per cell).
enum class CostFigure : size_t { kArea = 0, kPower = 1 };

/// The eight cell figures, in the order of the input fields: INV area, INV power, HA area, ...
using CellCost = std::array<double, 8>;

/// Where the figure of a cell kind stands in a CellCost.
constexpr size_t CostIndex(CellKind kind, CostFigure figure) {
  return 2 * static_cast<size_t>(kind) + static_cast<size_t>(figure);
}

}  // namespace ventaric
