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

/// Builds the expressions of `taps`, whose digit strings are `digits` (shared subexpressions,
/// polarities), and returns their adder plan.
AdderPlan BuildAdderPlan(const std::vector<int64_t>& taps, std::vector<DigitString> digits);

/// BuildAdderPlan on the taps' own digit strings.
AdderPlan BuildAdderPlan(const std::vector<int64_t>& taps);

}  // namespace ventaric
