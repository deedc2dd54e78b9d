#include "engine/tap_budget.h"

#include "model/estimate_error.h"

namespace ventaric {

void CheckTapBudget(size_t tap_count) {
  if (tap_count > kMaxTapCount) throw FilterTooLarge();
}

}  // namespace ventaric
