#pragma once

#include "engine/expression_set.h"

namespace ventaric {

/// Turns the longest pattern that occurs at least twice into a subexpression; false when the
/// choice left the dictionary empty instead.
bool ExtractOne(ExpressionSet& set);

/// Extracts subexpressions until the dictionary is empty.
void ExtractCommon(ExpressionSet& set);

}  // namespace ventaric
