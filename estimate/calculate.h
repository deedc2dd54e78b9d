#pragma once

#include "model/filter_params.h"
#include "model/tallies.h"

namespace ventaric {

/// Estimates the cells of the multiplierless filter that `params` describe.
/// Throws InvalidFloatingPointOperation when the DC term does not fit in 64 bits, and
/// FilterTooLarge when the taps are too many (engine/tap_budget.h) or their patterns exceed
/// kEstimateMaskBudget (engine/pattern_budget.h).
Tallies Calculate(const FilterParams& params);

}  // namespace ventaric
