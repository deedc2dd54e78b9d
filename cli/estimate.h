#pragma once

#include <string>
#include <variant>

#include "estimate/estimate_trace.h"
#include "model/tallies.h"
#include "syntax/input_fields.h"
#include "syntax/input_values.h"

namespace ventaric {

/// One estimate as the window shows it: the tallies and the texts of area and power.
struct EstimateResult {
  Tallies tallies;
  std::string area;     ///< sqmm
  std::string power;    ///< uW
  EstimateTrace trace;  ///< how the estimate was built
};

/// Why an estimate could not be given: the field at fault and a one-line message.
struct EstimateError {
  enum class Reason { kInvalidText, kOverflow, kInvalidOperation, kTooLarge };
  Field field;
  Reason reason;
  std::string message;  ///< with kInvalidText it quotes the text; otherwise it does not
};

/// Checks the seventeen texts in check order and, when all are valid, estimates the filter
/// and its score. A real beyond the double range gives "Floating point overflow"; a DC term
/// that does not fit in 64 bits gives "Invalid floating point operation" for the gain; a
/// coefficient list beyond the estimate's budget gives "Filter too large to estimate".
std::variant<EstimateResult, EstimateError> Estimate(const FieldTexts& texts);

}  // namespace ventaric
