#pragma once

#include "model/estimate_error.h"

namespace ventaric {

/// A sum of the filter would need more bits than the netlist builds (62).
class NetlistTooWide : public AbandonedEstimate {
 public:
  NetlistTooWide() : AbandonedEstimate("Filter too wide to build: a sum needs more than 62 bits") {}
};

}  // namespace ventaric
