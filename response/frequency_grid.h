#pragma once

#include <cstddef>

namespace ventaric {

/// The fewest intervals of the grid from 0 to half the sample rate.
inline constexpr size_t kMinGridIntervals = size_t{1} << 13;

/// The most intervals: 2^22, so that one response takes at most about 100 MB however long the
/// filter.
inline constexpr size_t kMaxGridIntervals = size_t{1} << 22;

/// The number of intervals of the response grid for a filter of `taps` taps: a power of two of
/// at least kMinGridIntervals and of at least 16 intervals per tap, up to kMaxGridIntervals. The
/// grid has one point more, from 0 to half the sample rate both included.
size_t GridIntervals(size_t taps);

/// The frequency of point `k` of a grid of `intervals` intervals, in cycles per sample (0 to 0.5).
double GridFrequency(size_t k, size_t intervals);

}  // namespace ventaric
