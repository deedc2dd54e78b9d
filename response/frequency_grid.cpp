/*
 * Sizes the response grid and maps its points to frequencies.
 */
#include "response/frequency_grid.h"

#include <algorithm>
#include <bit>

namespace ventaric {

size_t GridIntervals(size_t taps) {
  // Capping the taps first keeps the product from overflowing; 1000 taps want 16000 intervals and
  // get 16384.
  const size_t wanted = std::max(kMinGridIntervals, std::min(taps, kMaxGridIntervals) * 16);
  return std::min(std::bit_ceil(wanted), kMaxGridIntervals);
}

double GridFrequency(size_t k, size_t intervals) {
  return 0.5 * static_cast<double>(k) / static_cast<double>(intervals);
}

}  // namespace ventaric
