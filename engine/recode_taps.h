#pragma once

#include <cstdint>
#include <vector>

#include "engine/expression_set.h"

namespace ventaric {

/// Makes a tap expression of every coefficient's digit string (taps get the indices 0 to
/// taps.size() - 1), then enters their patterns in the dictionary in index order.
void RecodeTaps(ExpressionSet& set, const std::vector<int64_t>& taps);

}  // namespace ventaric
