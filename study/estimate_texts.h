#pragma once

#include <span>
#include <string>
#include <vector>

#include "block/block_choice.h"
#include "estimate/estimate_trace.h"
#include "model/expected.h"
#include "model/tallies.h"
#include "syntax/input_fields.h"
#include "syntax/input_values.h"

namespace ventaric {

/// One estimate: the tallies, area and power as the window shows them, their numbers, and
/// the sizes the estimate worked with.
struct EstimateResult {
  Tallies tallies;
  std::string area;        ///< sqmm, the window's text
  std::string power;       ///< uW, the window's text
  double area_sqmm = 0.0;  ///< infinite when the score overflows
  double power_uw = 0.0;   ///< infinite when the score overflows
  EstimateTrace trace;     ///< how the estimate was built: taps, input word, adders
  CostParams cost;         ///< the cell figures, ratios and sample rate it was scored with
  /// Why this form was left out beside others that were estimated (a folded form of a filter
  /// that is not symmetric); its trace then holds only the form, its figures are empty.
  std::string refusal;

  bool estimated() const { return refusal.empty(); }
};

/// Checks the seventeen texts in check order and, when all are valid, estimates the filter
/// and its score. A real beyond the double range gives "Floating point overflow"; a DC term
/// that does not fit in 64 bits gives "Invalid floating point operation" for the gain; a
/// coefficient list beyond the estimate's budget gives "Filter too large to estimate", and a
/// filter with a sum of 64 bits or more, which the counting would wrap, "Filter too wide to
/// estimate: a sum needs 64 bits or more".
/// A form counted exactly refuses a sum beyond 62 bits with SumTooWide's message, and a weighted
/// count beyond the signed 32-bit range with WeightsTooLarge's, for the decimation.
/// The error's place is the key of the field at fault; its message quotes the field's text only
/// when the text does not read.
Expected<EstimateResult> Estimate(const FieldTexts& texts, FilterForm form = FilterForm::kDirect);

/// Reads the seventeen texts in check order into values, or the first field's fault as Estimate
/// gives it.
Expected<InputValues> ReadValues(const FieldTexts& texts);

/// Reads the texts other than the coefficients as ReadValues does; the coefficients are `taps`,
/// already read from a file or quantized, so that their text is not read again.
Expected<InputValues> ReadValues(const FieldTexts& texts, std::vector<int64_t> taps);

/// Estimates the texts in every form of `forms`, in that order, as Estimate does, building the
/// adder plan once; the first refusal of any form is the answer.
Expected<std::vector<EstimateResult>> EstimateForms(const FieldTexts& texts,
                                                    std::span<const FilterForm> forms);

/// The typed entry below the texts: estimates parsed values in every form of `forms`, building
/// the adder plan once, with the refusals Estimate gives. A form with a multiplier block has it
/// chosen by `block`; BlockChoiceFault's refusal comes first. A form that needs a symmetric
/// filter, of one that is not, is a result with its refusal while another form is estimated,
/// else the refusal is the answer. Every form is pipelined as `pipelining` asks; a clock no
/// pipelining of a form meets is refused at "clock".
Expected<std::vector<EstimateResult>> EstimateValues(const InputValues& values,
                                                     std::span<const FilterForm> forms,
                                                     const BlockChoice& block = {},
                                                     const Pipelining& pipelining = {});

}  // namespace ventaric
