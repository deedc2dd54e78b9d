#pragma once

#include "engine/expression_set.h"

namespace ventaric {

/// Gives every subexpression the polarity under which at most half of its terms are subtracted,
/// newest first, so that each one's instances are counted with their final polarity.
void ChoosePolarity(ExpressionSet& set);

}  // namespace ventaric
