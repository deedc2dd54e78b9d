#include "study/estimate_texts.h"

#include "estimate/score_summary.h"
#include "model/estimate_error.h"
#include "syntax/field_message.h"
#include "syntax/read_inputs.h"

namespace ventaric {
namespace {

// The counting wraps modulo 2^64; a filter whose sums need more would get false widths.
constexpr std::string_view kTooWide = "Filter too wide to estimate: a sum needs 64 bits or more";

}  // namespace

std::variant<std::vector<EstimateResult>, EstimateError> EstimateValues(
    const InputValues& values, std::span<const FilterForm> forms) {
  std::vector<EstimateResult> results;
  try {
    const PlannedFilter planned = PlanFilter(values.filter);
    for (const FilterForm form : forms) {
      EstimateResult& result = results.emplace_back();
      result.trace = TraceForm(planned, form);
      result.tallies = result.trace.counts.tallies;
      if (result.trace.counts.wrapped) {
        return EstimateError{Field::kCoefs, EstimateError::Reason::kTooLarge,
                             std::string(kTooWide)};
      }
    }
  } catch (const InvalidFloatingPointOperation& e) {
    return EstimateError{Field::kGain, EstimateError::Reason::kInvalidOperation, e.what()};
  } catch (const FilterTooLarge& e) {
    return EstimateError{Field::kCoefs, EstimateError::Reason::kTooLarge, e.what()};
  } catch (const SumTooWide& e) {
    return EstimateError{Field::kCoefs, EstimateError::Reason::kTooLarge, e.what()};
  } catch (const WeightsTooLarge& e) {
    return EstimateError{Field::kDecim, EstimateError::Reason::kTooLarge, e.what()};
  }
  for (EstimateResult& result : results) {
    ScoreSummary score = Score(result.tallies, values.cost, values.filter.decim);
    result.area = std::move(score.area_text);
    result.power = std::move(score.power_text);
    result.area_sqmm = score.area_sqmm;
    result.power_uw = score.power_uw;
  }
  return results;
}

std::variant<InputValues, EstimateError> ReadValues(const FieldTexts& texts) {
  std::variant<InputValues, FieldError> read = ReadInputs(texts);
  if (const auto* error = std::get_if<FieldError>(&read)) {
    const std::string& text = texts[static_cast<size_t>(error->field)];
    const auto reason = error->status == FieldStatus::kOverflow
                            ? EstimateError::Reason::kOverflow
                            : EstimateError::Reason::kInvalidText;
    return EstimateError{error->field, reason, FieldMessage(error->field, error->status, text)};
  }
  return std::move(std::get<InputValues>(read));
}

std::variant<std::vector<EstimateResult>, EstimateError> EstimateForms(
    const FieldTexts& texts, std::span<const FilterForm> forms) {
  std::variant<InputValues, EstimateError> read = ReadValues(texts);
  if (auto* error = std::get_if<EstimateError>(&read)) return std::move(*error);
  return EstimateValues(std::get<InputValues>(read), forms);
}

std::variant<EstimateResult, EstimateError> Estimate(const FieldTexts& texts, FilterForm form) {
  std::variant<std::vector<EstimateResult>, EstimateError> estimated =
      EstimateForms(texts, std::span(&form, 1));
  if (auto* error = std::get_if<EstimateError>(&estimated)) return std::move(*error);
  return std::move(std::get<std::vector<EstimateResult>>(estimated).front());
}

}  // namespace ventaric
