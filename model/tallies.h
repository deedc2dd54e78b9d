#pragma once

#include <array>
#include <cstdint>

namespace ventaric {

/// Cell kinds; every per-kind array is indexed in this order.
enum CellKind : int { kInv = 0, kHa = 1, kFa = 2, kFf = 3 };

using CellCounts = std::array<int32_t, 4>;

/// The eight cell tallies of one estimate.
struct Tallies {
  CellCounts area_cnt{};   ///< cells, INV HA FA FF (shown; area is computed from them)
  CellCounts power_cnt{};  ///< cells weighted by how often they are clocked per output sample

  friend bool operator==(const Tallies&, const Tallies&) = default;
};

}  // namespace ventaric
