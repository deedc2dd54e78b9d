#pragma once

#include <cstdint>
#include <vector>

#include "engine/expression_set.h"

namespace ventaric {

/// The digit string of every tap, in tap order.
std::vector<DigitString> EncodeTaps(const std::vector<int64_t>& taps);

/// Makes a tap expression of every digit string and enters its patterns in the dictionary as
/// soon as it is made; taps get the indices 0 to digits.size() - 1.
void RecodeTaps(ExpressionSet& set, const std::vector<DigitString>& digits);

}  // namespace ventaric
