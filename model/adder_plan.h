#pragma once

#include <cstdint>
#include <vector>

#include "model/digit_string.h"

namespace ventaric {

/// One input of an adder: the output of expression `source` (a tap or an earlier
/// subexpression), shifted left by `shift` bit positions, added or subtracted.
struct PlanTerm {
  int32_t source = 0;  ///< expression index: taps first, then subexpressions
  uint8_t shift = 0;
  bool subtracted = false;

  friend bool operator==(const PlanTerm&, const PlanTerm&) = default;
};

/// A tap of the trimmed coefficient list and its signed-digit recoding.
struct PlanTap {
  int64_t coef = 0;
  DigitString digits;  ///< digit codes, most significant first

  friend bool operator==(const PlanTap&, const PlanTap&) = default;
};

/// A shared subexpression: one adder that sums its terms; the filter uses that sum `value` times.
struct PlanSubexpression {
  DigitString digits;           ///< pattern string followed by the code of its minimum shift
  uint8_t neg = 0;              ///< 1: the subexpression stands for the negation of its digits
  int64_t value = 0;            ///< what the digits spell, negated when neg is 1 (wraps)
  std::vector<PlanTerm> terms;  ///< in the order the adder places them

  friend bool operator==(const PlanSubexpression&, const PlanSubexpression&) = default;
};

/// What expression building hands the counting: the taps, every subexpression's adder in index
/// order (subexpression i has expression index taps.size() + i), and the terms of the output adder.
struct AdderPlan {
  std::vector<PlanTap> taps;
  std::vector<PlanSubexpression> subexpressions;
  std::vector<PlanTerm> output_terms;

  int32_t tap_cnt() const { return static_cast<int32_t>(taps.size()); }
  /// The taps' coefficients, in tap order.
  std::vector<int64_t> Coefs() const {
    std::vector<int64_t> coefs;
    coefs.reserve(taps.size());
    for (const PlanTap& tap : taps) coefs.push_back(tap.coef);
    return coefs;
  }
  bool IsTap(int32_t index) const { return index < tap_cnt(); }
  const PlanSubexpression& Subexpression(int32_t index) const {
    return subexpressions[static_cast<size_t>(index - tap_cnt())];
  }

  friend bool operator==(const AdderPlan&, const AdderPlan&) = default;
};

}  // namespace ventaric
