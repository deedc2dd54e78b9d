/*
 * Greedily extracts repeated digit patterns: each round takes the dictionary's best, claims its
 * instances' digits, then enters the new expression's own patterns, so subexpressions can nest.
 */
#include "engine/extract_common.h"

#include <algorithm>

#include "engine/lowest_digit.h"

namespace ventaric {

bool ExtractOne(ExpressionSet& set) {
  TExp* s = set.patterns().TakeBest();
  if (s == nullptr) return false;
  set.Push(*s);

  uint8_t min_shift = kGapBits;
  for (TOcc* o = s->occs; o != nullptr; o = o->next) {
    TExp& x = *o->exp;
    set.patterns().RemoveOverlapping(x, o->mask);
    x.used |= o->mask;
    const LowestDigit lowest = LowestCoveredDigit(x.digits, o->mask);
    // The first (newest) instance fixes the polarity, so that it is always added.
    if (o == s->occs) s->neg = EffectiveSignNegative(x, lowest) ? 1 : 0;
    min_shift = std::min(min_shift, lowest.shift);
  }
  // LowestCoveredDigit reads the last code as the lowest digit's position, so the string must end
  // here before EnumPatterns.
  s->digits.push_back(min_shift);
  s->used = 0;
  set.patterns().EnumPatterns(*s);
  return true;
}

void ExtractCommon(ExpressionSet& set) {
  while (!set.patterns().empty() && ExtractOne(set)) {
  }
}

}  // namespace ventaric
