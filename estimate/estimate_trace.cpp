#include "estimate/estimate_trace.h"

#include <algorithm>
#include <cassert>
#include <span>
#include <utility>

#include "engine/adder_plan_builder.h"
#include "engine/pattern_budget.h"
#include "engine/tap_budget.h"
#include "estimate/form_table.h"
#include "estimate/verify_adder_graph.h"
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
  const std::vector<int64_t> taps(trimmed.begin(), trimmed.end());
  CheckPatternBudget(taps);
  trace.coef_sum = Sum(taps);
  trace.word = FixInputWord(trace.params, trace.coef_sum);
  trace.plan = BuildAdderPlan(taps);
  const FormEntry& entry = FormOf(form);
  trace.graph = entry.produce(trace.plan, trace.word, trace.params.decim);
  trace.graph.form = form;
  assert(VerifyAdderGraph(trace.graph).empty());
  trace.counts = CountAdders(trace.graph, trace.word, CountingOf(trace));
  // A form counted as the circuit builds it refuses a sum it cannot build, and weighs its cells
  // exactly.
  if (entry.rules == SumRules::kExact && trace.counts.wrapped) throw SumTooWide(entry.name);
  if (entry.rules == SumRules::kExact && trace.counts.tallies_wrapped) {
    throw WeightsTooLarge(entry.name);
  }
  return trace;
}

CountingOptions CountingOf(const EstimateTrace& trace, bool track_depth, const CellTiming* timing) {
  return {FormOf(trace.form()).rules, track_depth, timing};
}

}  // namespace ventaric
