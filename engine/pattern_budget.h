#pragma once

#include <cstdint>
#include <vector>

namespace ventaric {

/// The most patterns the taps of one estimate may enumerate: far beyond real filters (a
/// thousand taps of 16-bit coefficients need about 50000), it keeps every estimate within
/// about two seconds and 600 megabytes.
inline constexpr uint64_t kEstimateMaskBudget = uint64_t{1} << 23;

/// Throws FilterTooLarge when the patterns of the taps' digit strings number more than
/// kEstimateMaskBudget; it makes no record, so it can refuse a filter before any work is done.
void CheckPatternBudget(const std::vector<int64_t>& taps);

}  // namespace ventaric
