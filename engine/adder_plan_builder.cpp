#include "engine/adder_plan_builder.h"

#include <bit>

#include "engine/choose_polarity.h"
#include "engine/expression_set.h"
#include "engine/extract_common.h"
#include "engine/lowest_digit.h"

namespace ventaric {

namespace {

// What the digits spell, modulo 2^64.
uint64_t SpelledValue(const DigitString& digits) {
  uint64_t value = 0;
  ForEachDigit(digits, [&value](size_t, Digit digit) {
    const uint64_t power = digit.position < 64 ? uint64_t{1} << digit.position : 0;
    value += digit.negative ? 0 - power : power;
  });
  return value;
}

// One term per instance: the holder's output, shifted from the minimum shift to the instance's.
std::vector<PlanTerm> SubexpressionTerms(const TExp& s) {
  const uint8_t min_shift = s.digits.back();
  std::vector<PlanTerm> terms;
  for (const TOcc* o = s.occs; o != nullptr; o = o->next) {
    const TExp& x = *o->exp;
    const LowestDigit lowest = LowestCoveredDigit(x.digits, o->mask);
    terms.push_back({x.index, static_cast<uint8_t>(lowest.shift - min_shift),
                     InstanceSubtracted(EffectiveSignNegative(x, lowest), s.neg)});
  }
  return terms;
}

PlanSubexpression Subexpression(const TExp& s) {
  const uint64_t spelled = SpelledValue(s.digits);
  return {s.digits, s.neg, static_cast<int64_t>(s.neg == 1 ? 0 - spelled : spelled),
          SubexpressionTerms(s)};
}

// How many digits of the expressions no subexpression covers: the output's terms.
size_t UncoveredDigits(const ExpressionSet& set) {
  size_t digits = 0;
  for (const TExp* x : set.by_index()) {
    digits += x->digits.size() - static_cast<size_t>(std::popcount(x->used));
  }
  return digits;
}

// The digits of x that no subexpression covers, each a term of the output at its position.
void AppendOwnDigits(const TExp& x, std::vector<PlanTerm>& terms) {
  ForEachDigit(x.digits, [&x, &terms](size_t k, Digit digit) {
    if ((x.used >> k & 1U) != 0) return;
    terms.push_back(
        {x.index, static_cast<uint8_t>(digit.position), InstanceSubtracted(digit.negative, x.neg)});
  });
}

}  // namespace

AdderPlan MakeAdderPlan(const ExpressionSet& set, const std::vector<int64_t>& taps) {
  AdderPlan plan;
  plan.taps.reserve(taps.size());
  for (size_t t = 0; t < taps.size(); ++t) {
    plan.taps.push_back({taps[t], set.by_index()[t]->digits});
  }
  for (int32_t i = set.tap_cnt(); i < set.exp_cnt(); ++i) {
    plan.subexpressions.push_back(Subexpression(*set.by_index()[static_cast<size_t>(i)]));
  }
  plan.output_terms.reserve(UncoveredDigits(set));
  for (int32_t i = set.exp_cnt(); i-- > 0;) {
    AppendOwnDigits(*set.by_index()[static_cast<size_t>(i)], plan.output_terms);
  }
  return plan;
}

AdderPlan BuildAdderPlan(const std::vector<int64_t>& taps) {
  ExpressionSet set(taps);
  ExtractCommon(set);
  ChoosePolarity(set);
  return MakeAdderPlan(set, taps);
}

}  // namespace ventaric
