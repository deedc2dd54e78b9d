#pragma once

#include <array>
#include <cstdint>

namespace ventaric {

/// Cell kinds; every per-kind array is indexed in this order.
enum CellKind : int { kInv = 0, kHa = 1, kFa = 2, kFf = 3 };

using CellCounts = std::array<int32_t, 4>;

/// count + n modulo 2^32: cell counts wrap like the signed 32-bit tallies they go into.
inline int32_t AddWrapping(int32_t count, int32_t n) {
  return static_cast<int32_t>(static_cast<uint32_t>(count) + static_cast<uint32_t>(n));
}

/// The eight cell tallies of one estimate.
struct Tallies {
  CellCounts area_cnt{};   ///< cells, INV HA FA FF (shown; area is computed from them)
  CellCounts power_cnt{};  ///< cells weighted by how often they are clocked per output sample

  friend bool operator==(const Tallies&, const Tallies&) = default;
};

}  // namespace ventaric
