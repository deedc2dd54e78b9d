#pragma once

#include <cstdint>
#include <vector>

#include "engine/expression_set.h"
#include "model/adder_plan.h"

namespace ventaric {

/// The plan of a set whose extraction and polarity pass are done: every subexpression's terms
/// (one per instance, in instance order) and the output's terms (every uncovered digit, from
/// the newest expression down, each from its last code to its first).
AdderPlan MakeAdderPlan(const ExpressionSet& set, const std::vector<int64_t>& taps);

/// Builds the expressions of `taps` (shared subexpressions, polarities) and returns their adder
/// plan.
AdderPlan BuildAdderPlan(const std::vector<int64_t>& taps);

}  // namespace ventaric
