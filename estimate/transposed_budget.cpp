/*
 * Counts the tap products of a transposed form and throws when they exceed the limit, using
 * nothing but the taps and that constant.
 */
#include "estimate/transposed_budget.h"

#include <string>

#include "model/estimate_error.h"

namespace ventaric {
namespace {

// The most taps without a zero that the budget takes: n (n + 1) / 2 products.
constexpr uint64_t DenseTapsWithin(uint64_t products) {
  // For 6 products the loop accepts 1, 3 and 6, stops at 10 and returns 3.
  uint64_t taps = 0;
  while ((taps + 1) * (taps + 2) / 2 <= products) ++taps;
  return taps;
}

}  // namespace

uint64_t TransposedProducts(std::span<const int64_t> taps) {
  uint64_t products = 0;
  for (size_t k = 0; k < taps.size(); ++k) {
    // Taps 5, 0, -3 count 1 + 3 = 4.
    if (taps[k] != 0) products += k + 1;
  }
  return products;
}

void CheckTransposedBudget(std::span<const int64_t> taps) {
  const uint64_t products = TransposedProducts(taps);
  // A count equal to the limit still passes.
  if (products <= kMaxTransposedProducts) return;
  static constexpr uint64_t kDenseTaps = DenseTapsWithin(kMaxTransposedProducts);
  throw TransposedTooLarge("Filter too large for the transposed form: its partial sums hold " +
                           std::to_string(products) + " tap products, more than " +
                           std::to_string(kMaxTransposedProducts) + " (" +
                           std::to_string(kDenseTaps) + " taps without a zero)");
}

}  // namespace ventaric
