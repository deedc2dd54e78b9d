#pragma once

#include <cstdint>
#include <span>

namespace ventaric {

/// The most tap products the partial sums of one transposed form may hold together. The
/// counting keeps every partial sum z_k as one multiplier per nonzero tap from k on, about
/// taps^2 / 2 of them in all: 2^23, which 4 095 taps without a zero reach, keeps an estimate
/// within about 300 megabytes and a few seconds.
inline constexpr uint64_t kMaxTransposedProducts = uint64_t{1} << 23;

/// How many tap products the partial sums of the transposed form of `taps` hold together: a
/// nonzero tap k is in z_0 to z_k, so it counts k + 1.
uint64_t TransposedProducts(std::span<const int64_t> taps);

/// Throws TransposedTooLarge when TransposedProducts(taps) exceeds kMaxTransposedProducts. It
/// reads the taps alone, so a filter is refused before any of it is built.
void CheckTransposedBudget(std::span<const int64_t> taps);

}  // namespace ventaric
