/*
 * Carries one filter from coefficients to cell tallies. Run fixes the order of the steps, which
 * hand their results on through members: the recoded taps fill the expression set, extraction and
 * polarity rework it, and the accumulator, created once the input word is known, counts the
 * subexpressions and then the output. A step called out of order would find its inputs missing.
 */
#include "engine/estimator.h"

#include <algorithm>
#include <cassert>

#include "cost/output_stage.h"
#include "cost/subexpression_accounting.h"
#include "engine/choose_polarity.h"
#include "engine/encode_digits.h"
#include "engine/estimate_error.h"
#include "engine/extract_common.h"
#include "engine/pattern_string.h"

namespace ventaric {

namespace {

// The coefficients from the first to the last nonzero one; zeros inside stay taps.
std::vector<int64_t> TrimmedTaps(const std::vector<int64_t>& coefs) {
  const auto nonzero = [](int64_t c) { return c != 0; };
  // The base of the reverse iterator is one past the last nonzero coefficient, so {0, 3, 0, 5, 0}
  // gives {3, 0, 5}; if all are zero, both ends meet at the beginning and the list is empty.
  const auto last = std::find_if(coefs.rbegin(), coefs.rend(), nonzero).base();
  const auto first = std::find_if(coefs.begin(), last, nonzero);
  return {first, last};
}

}  // namespace

// Only a reference is kept, so `params` must outlive the steps that read it.
Estimator::Estimator(const FilterParams& params) : params_(params) {}

Tallies Estimator::Run() {
  RecodeTaps();
  FixInputWord();
  ExtractCommon();
  ChoosePolarity();
  CountSubexpressions();
  PlaceOutputTerms();
  assert(OutputRebuildsCoefficients());
  CountOutput();
  return tallies_;
}

void Estimator::RecodeTaps() {
  taps_ = TrimmedTaps(params_.coefs);
  set_.tap_cnt = static_cast<int32_t>(taps_.size());
  std::vector<DigitString> digits;
  digits.reserve(taps_.size());
  uint64_t patterns = 0;
  for (const int64_t c : taps_) {
    digits.push_back(EncodeDigits(c));
    patterns += PatternCount(digits.back().size());
  }
  // All taps are recoded first so that the total is known before the loop below enumerates a
  // single pattern.
  if (patterns > kEstimateMaskBudget) throw FilterTooLarge();

  for (size_t t = 0; t < taps_.size(); ++t) {
    coef_sum_ += static_cast<uint64_t>(taps_[t]);
    TExp& tap = set_.arena.NewExp();
    tap.digits = digits[t];
    set_.Push(tap);
    set_.patterns.EnumPatterns(tap);
  }
}

void Estimator::FixInputWord() {
  // The qualified name reaches the free function; the bare one would find this member.
  word_ = ventaric::FixInputWord(params_, coef_sum_);
  // This replaces the tallies as a whole, so it must come before anything else is counted into
  // them.
  tallies_ = RegisterTallies(word_, set_.tap_cnt, params_.decim);
  columns_.emplace(word_, set_.tap_cnt, tallies_);
}

void Estimator::ExtractCommon() { ventaric::ExtractCommon(set_); }

void Estimator::ChoosePolarity() { ventaric::ChoosePolarity(set_); }

void Estimator::CountSubexpressions() { ventaric::CountSubexpressions(set_, *columns_); }

void Estimator::PlaceOutputTerms() {
  total_ = &set_.arena.NewExp();
  ventaric::PlaceOutputTerms(set_, *total_, *columns_);
}

void Estimator::CountOutput() { ventaric::CountOutput(*total_, *columns_); }

bool Estimator::OutputRebuildsCoefficients() const {
  for (size_t t = 0; t < taps_.size(); ++t) {
    // Compared as unsigned values, so a coefficient of -3 matches a multiplier of 2^64 - 3.
    if (columns_->TargetMult(static_cast<int32_t>(t)) != static_cast<uint64_t>(taps_[t])) {
      return false;
    }
  }
  return true;
}

}  // namespace ventaric
