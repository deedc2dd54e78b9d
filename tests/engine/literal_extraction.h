#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/digit_string.h"

namespace ventaric::testing {

/// One expression after the extraction, as text that two implementations can compare:
/// digits, polarity, covered digits and (for subexpressions) the instances, newest first.
struct ExtractedExpression {
  std::string digits;
  int neg = 0;
  uint64_t used = 0;
  std::string instances;

  friend bool operator==(const ExtractedExpression&, const ExtractedExpression&) = default;
};

/// The pattern string of the digits of `digits` that `mask` picks, built code by code from the
/// last code towards the front.
DigitString LiteralPattern(const DigitString& digits, uint64_t mask);

/// Runs the recoding and the extraction with plain linked lists and linear walks, exactly in
/// the order the rules state them; returns every expression by index.
std::vector<ExtractedExpression> LiteralExtraction(const std::vector<int64_t>& taps);

}  // namespace ventaric::testing
