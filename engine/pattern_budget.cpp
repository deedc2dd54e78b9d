#include "engine/pattern_budget.h"

#include "engine/pattern_walker.h"
#include "model/estimate_error.h"

namespace ventaric {

void CheckPatternBudget(const std::vector<DigitString>& digits) {
  uint64_t patterns = 0;
  for (const DigitString& d : digits) patterns += PatternCount(d.size());
  if (patterns > kEstimateMaskBudget) throw FilterTooLarge();
}

}  // namespace ventaric
