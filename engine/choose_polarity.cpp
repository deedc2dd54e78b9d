/*
 * Decides for each subexpression whether to flip its polarity, by counting how many of its terms
 * would be subtracted and how many added. The instances lying in each subexpression are gathered
 * once beforehand; the pass then runs from the newest subexpression to the oldest, flipping `neg`
 * in place, and later counts read those flips.
 */
#include "engine/choose_polarity.h"

#include <vector>

#include "engine/lowest_digit.h"

namespace ventaric {

namespace {

struct TermCounts {
  int subtracted = 0;
  int added = 0;
  void Count(bool is_subtracted) { ++(is_subtracted ? subtracted : added); }
};

// The instances of subexpressions that lie in each subexpression, by the holder's index less
// the number of taps: only subexpressions have a polarity to choose.
std::vector<std::vector<const TOcc*>> InstancesBySubexpression(const ExpressionSet& set) {
  std::vector<std::vector<const TOcc*>> holders(static_cast<size_t>(set.exp_cnt() - set.tap_cnt()));
  for (int32_t i = set.tap_cnt(); i < set.exp_cnt(); ++i) {
    for (const TOcc* o = set.by_index()[static_cast<size_t>(i)]->occs; o != nullptr; o = o->next) {
      if (o->exp->index >= set.tap_cnt()) {
        holders[static_cast<size_t>(o->exp->index - set.tap_cnt())].push_back(o);
      }
    }
  }
  return holders;
}

TermCounts CountTerms(const TExp& e, const std::vector<const TOcc*>& instances) {
  TermCounts counts;
  for (const TOcc* o : instances) {
    // This reads the owner's polarity, so the owner must be settled before the expression that
    // holds the instance.
    counts.Count(InstanceSubtracted(EffectiveSignNegative(e, o->mask), o->owner->neg));
  }
  for (size_t k = 0; k < e.digits.size(); ++k) {
    // Digits covered by an instance were already counted above as part of that instance's single
    // term.
    if ((e.used >> k & 1U) != 0) continue;
    counts.Count(InstanceSubtracted((e.digits.FromEnd(k) & kNegativeBit) != 0, e.neg));
  }
  return counts;
}

}  // namespace

void ChoosePolarity(ExpressionSet& set) {
  const auto holders = InstancesBySubexpression(set);
  for (int32_t i = set.exp_cnt() - 1; i >= set.tap_cnt(); --i) {
    TExp& e = *set.by_index()[static_cast<size_t>(i)];
    const TermCounts counts = CountTerms(e, holders[static_cast<size_t>(i - set.tap_cnt())]);
    // A tie keeps the polarity: 3 subtracted against 1 added flips it, 2 against 2 does not.
    if (counts.subtracted > counts.added) e.neg = static_cast<uint8_t>(1 - e.neg);
  }
}

}  // namespace ventaric
