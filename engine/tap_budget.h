#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/pattern_budget.h"

namespace ventaric {

/// What one tap weighs against kEstimateMaskBudget (engine/pattern_budget.h): its records and
/// its place in every sum over the taps cost about what four enumerated patterns cost in time,
/// and more in memory (about 190 bytes against 40), so at most 2^21 taps are estimated.
inline constexpr uint64_t kTapWork = 4;

/// The most taps one estimate takes (2^21).
inline constexpr uint64_t kMaxTapCount = kEstimateMaskBudget / kTapWork;

/// Throws FilterTooLarge when `tap_count` exceeds kMaxTapCount. It looks at the count alone, so
/// a filter of millions of taps (which may enumerate no pattern at all) is refused before any of
/// them is recoded.
void CheckTapBudget(size_t tap_count);

}  // namespace ventaric
