#include "estimate/estimate_trace.h"

#include <algorithm>
#include <span>
#include <utility>

#include "engine/adder_plan_builder.h"
#include "engine/pattern_budget.h"
#include "engine/tap_budget.h"
#include "estimate/direct_form.h"
#include "estimate/transposed_budget.h"
#include "estimate/transposed_form.h"
#include "model/estimate_error.h"

namespace ventaric {

namespace {

// The coefficients from the first to the last nonzero one; zeros inside stay taps.
std::span<const int64_t> TrimmedTaps(const std::vector<int64_t>& coefs) {
  const auto nonzero = [](int64_t c) { return c != 0; };
  const auto last = std::find_if(coefs.rbegin(), coefs.rend(), nonzero).base();
  const auto first = std::find_if(coefs.begin(), last, nonzero);
  return {first, last};
}

uint64_t Sum(const std::vector<int64_t>& taps) {
  uint64_t sum = 0;
  for (const int64_t c : taps) sum += static_cast<uint64_t>(c);
  return sum;
}

}  // namespace

EstimateTrace TraceEstimate(FilterParams params, FilterForm form) {
  EstimateTrace trace;
  trace.params = std::move(params);
  const std::span<const int64_t> trimmed = TrimmedTaps(trace.params.coefs);
  CheckTapBudget(trimmed.size());
  if (form == FilterForm::kTransposed) CheckTransposedBudget(trimmed);
  const std::vector<int64_t> taps(trimmed.begin(), trimmed.end());
  CheckPatternBudget(taps);
  trace.coef_sum = Sum(taps);
  trace.word = FixInputWord(trace.params, trace.coef_sum);
  trace.plan = BuildAdderPlan(taps);
  trace.graph = form == FilterForm::kDirect
                    ? DirectFormGraph(trace.plan, trace.word, trace.params.decim)
                    : TransposedFormGraph(trace.plan, trace.word, trace.params.decim);
  trace.counts = CountAdders(trace.graph, trace.word, CountingOf(trace));
  // The transposed form counts the circuit, so a sum it cannot build is refused.
  if (form == FilterForm::kTransposed && trace.counts.wrapped) throw TransposedTooWide();
  if (form == FilterForm::kTransposed && trace.counts.tallies_wrapped) {
    throw TransposedWeightsTooLarge();
  }
  return trace;
}

CountingOptions CountingOf(const EstimateTrace& trace, bool track_depth, const CellTiming* timing) {
  const SumRules rules =
      trace.form() == FilterForm::kDirect ? SumRules::kDocumented : SumRules::kExact;
  return {rules, track_depth, timing};
}

}  // namespace ventaric
