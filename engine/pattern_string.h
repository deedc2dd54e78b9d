#pragma once

#include <cstdint>

#include "engine/digit_string.h"

namespace ventaric {

/// Digit strings up to this many codes have every mask enumerated.
inline constexpr size_t kFullEnumerationCodes = 16;

/// Longer strings enumerate only the masks that pick few enough digits for their number to stay
/// within this budget.
inline constexpr uint64_t kMaskBudget = uint64_t{1} << 16;

/// The most digits one pattern of a string of `codes` codes may pick: every digit up to 16 codes,
/// else the largest p whose masks with 2 to p picked digits number at most kMaskBudget.
int MaxPickedDigits(size_t codes);

/// The number of patterns that ForEachPattern visits for a string of `codes` codes.
uint64_t PatternCount(size_t codes);

/// The pattern string of the digits of `digits` that `mask` picks (at least two), with its hash.
struct PatternKey {
  DigitString codes;
  uint64_t hash = 0;
};
PatternKey BuildPattern(const DigitString& digits, uint64_t mask);

/// Calls visit(mask, key) for every mask that picks at least two digits of `digits` (and at most
/// MaxPickedDigits), in ascending numeric order.
template <typename Visit>
void ForEachPattern(const DigitString& digits, Visit&& visit) {
  const size_t codes = digits.size();
  if (codes < 2) return;
  const uint64_t end = uint64_t{1} << codes;
  if (codes <= kFullEnumerationCodes) {
    for (uint64_t mask = 3; mask < end; ++mask) {
      if ((mask & (mask - 1)) != 0) visit(mask, BuildPattern(digits, mask));
    }
    return;
  }
  const int max_picked = MaxPickedDigits(codes);
  uint64_t mask = 3;
  while (mask < end) {
    const int picked = __builtin_popcountll(mask);
    if (picked > max_picked) {
      mask += mask & (~mask + 1);  // the next mask that clears the lowest run of picked digits
      continue;
    }
    if (picked >= 2) visit(mask, BuildPattern(digits, mask));
    ++mask;
  }
}

}  // namespace ventaric
