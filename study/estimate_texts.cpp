#include "study/estimate_texts.h"

#include <algorithm>

#include "estimate/form_table.h"
#include "estimate/prune_registers.h"
#include "estimate/score_summary.h"
#include "model/estimate_error.h"
#include "study/block_request.h"
#include "syntax/read_inputs.h"

namespace ventaric {
namespace {

// The counting wraps modulo 2^64; a filter whose sums need more would get false widths.
constexpr std::string_view kTooWide = "Filter too wide to estimate: a sum needs 64 bits or more";

/// The refusal of an estimate, placed at the field whose value makes it.
Error RefusalAt(Field field, std::string message) {
  return Error{std::string(InfoOf(field).key), std::nullopt, std::move(message)};
}

// Whether any of the forms has a multiplier block for `block` to choose.
bool HasBlock(std::span<const FilterForm> forms) {
  return std::any_of(forms.begin(), forms.end(),
                     [](FilterForm form) { return FormOf(form).has_block; });
}

// Whether an estimated form has partial-sum registers, which --prune acts on.
bool AnyPartialSums(const std::vector<EstimateResult>& results) {
  return std::any_of(results.begin(), results.end(), [](const EstimateResult& r) {
    return r.estimated() && HasPartialSums(r.trace.graph);
  });
}

}  // namespace

Expected<std::vector<EstimateResult>> EstimateValues(const InputValues& values,
                                                     std::span<const FilterForm> forms,
                                                     const BlockChoice& block,
                                                     const Pipelining& pipelining) {
  if (HasBlock(forms)) {
    if (std::optional<Error> fault = BlockChoiceFault(block, values.filter.coefs)) {
      return *std::move(fault);
    }
  }
  std::vector<EstimateResult> results;
  try {
    const PlannedFilter planned = PlanFilter(values.filter);
    for (const FilterForm form : forms) {
      EstimateResult& result = results.emplace_back();
      try {
        result.trace = TraceForm(planned, form, block, pipelining);
      } catch (const NotSymmetric& e) {
        result.trace.graph.form = form;
        result.refusal = e.what();
        continue;
      }
      result.tallies = result.trace.counts.tallies;
      if (result.trace.counts.wrapped) {
        return RefusalAt(Field::kCoefs, std::string(kTooWide));
      }
    }
  } catch (const InvalidFloatingPointOperation& e) {
    return RefusalAt(Field::kGain, e.what());
  } catch (const FilterTooLarge& e) {
    return RefusalAt(Field::kCoefs, e.what());
  } catch (const SumTooWide& e) {
    return RefusalAt(Field::kCoefs, e.what());
  } catch (const WeightsTooLarge& e) {
    return RefusalAt(Field::kDecim, e.what());
  } catch (const PruneOutOfReach& e) {
    return Error{"prune", std::nullopt, e.what()};
  } catch (const OutputBitsOutOfRange& e) {
    return Error{"output-bits", std::nullopt, e.what()};
  } catch (const ClockOutOfReach& e) {
    return Error{"clock", std::nullopt, e.what()};
  } catch (const RatesConflict& e) {
    return Error{"interp", std::nullopt, e.what()};
  } catch (const InterpolatorNotPipelined& e) {
    return Error{"pipeline", std::nullopt, e.what()};
  }
  if (values.filter.prune_lsb > 0 && !AnyPartialSums(results)) {
    return Error{"prune", std::nullopt,
                 "the " + std::string(FormName(results.front().trace.form())) +
                     " form has no partial-sum registers to prune"};
  }
  const auto refused = [](const EstimateResult& r) { return !r.estimated(); };
  if (!results.empty() && std::all_of(results.begin(), results.end(), refused)) {
    return RefusalAt(Field::kCoefs, results.front().refusal);
  }
  for (EstimateResult& result : results) {
    if (!result.estimated()) continue;
    ScoreSummary score = Score(result.tallies, values.cost, values.filter.decim);
    result.area = std::move(score.area_text);
    result.power = std::move(score.power_text);
    result.area_sqmm = score.area_sqmm;
    result.power_uw = score.power_uw;
    result.cost = values.cost;
  }
  return results;
}

Expected<InputValues> ReadValues(const FieldTexts& texts) { return ReadInputs(texts); }

Expected<InputValues> ReadValues(const FieldTexts& texts, std::vector<int64_t> taps) {
  return ReadInputs(texts, std::move(taps));
}

Expected<std::vector<EstimateResult>> EstimateForms(const FieldTexts& texts,
                                                    std::span<const FilterForm> forms) {
  Expected<InputValues> read = ReadValues(texts);
  if (!read) return std::move(read).error();
  return EstimateValues(read.value(), forms);
}

Expected<EstimateResult> Estimate(const FieldTexts& texts, FilterForm form) {
  Expected<std::vector<EstimateResult>> estimated = EstimateForms(texts, std::span(&form, 1));
  if (!estimated) return std::move(estimated).error();
  return std::move(estimated.value().front());
}

}  // namespace ventaric
