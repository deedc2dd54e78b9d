#include "engine/tap_budget.h"

#include "engine/pattern_budget.h"
#include "model/estimate_error.h"

namespace ventaric {

void CheckTapBudget(size_t tap_count) {
  if (tap_count > kEstimateMaskBudget / kTapWork) throw FilterTooLarge();
}

}  // namespace ventaric
