#pragma once

#include <cstdint>
#include <string>

#include "model/estimate_error.h"
#include "netlist/build_bound.h"

namespace ventaric {

/// A sum of the filter would need more bits than the netlist builds (62).
class NetlistTooWide : public AbandonedEstimate {
 public:
  NetlistTooWide() : AbandonedEstimate("Filter too wide to build: a sum needs more than 62 bits") {}
};

/// The netlist would hold more than kMaxBuiltCells cells.
class NetlistTooLarge : public AbandonedEstimate {
 public:
  explicit NetlistTooLarge(uint64_t cells)
      : AbandonedEstimate("Filter too large to build: " + std::to_string(cells) +
                          " cells, more than " + std::to_string(kMaxBuiltCells)) {}
};

}  // namespace ventaric
