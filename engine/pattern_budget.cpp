/*
 * Bounds an estimate's work by summing pattern counts that depend only on string lengths.
 */
#include "engine/pattern_budget.h"

#include "engine/encode_digits.h"
#include "engine/pattern_walker.h"
#include "model/estimate_error.h"

namespace ventaric {

void CheckPatternBudget(const std::vector<int64_t>& taps) {
  uint64_t patterns = 0;
  for (const int64_t c : taps) patterns += PatternCount(EncodeDigits(c).size());
  // A total of exactly 8388608 still passes.
  if (patterns > kEstimateMaskBudget) throw FilterTooLarge();
}

}  // namespace ventaric
