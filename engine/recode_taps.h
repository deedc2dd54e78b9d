#pragma once

#include <cstdint>
#include <vector>

#include "engine/expression_set.h"

namespace ventaric {

/// Makes a tap expression of every coefficient's digit string and enters its patterns in the
/// dictionary as soon as it is made; taps get the indices 0 to taps.size() - 1.
void RecodeTaps(ExpressionSet& set, const std::vector<int64_t>& taps);

}  // namespace ventaric
