#include "estimate/estimate_trace.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>

#include "cost/output_cut.h"
#include "cost/phase_output.h"
#include "engine/adder_plan_builder.h"
#include "engine/pattern_budget.h"
#include "engine/tap_budget.h"
#include "estimate/form_table.h"
#include "estimate/prune_registers.h"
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

// The output cut the parameters ask for, of the full-precision output of `taps`.
OutputCut CutOf(const FilterParams& params, std::span<const int64_t> taps, const InputWord& word) {
  if (params.output_bits == 0) return {};
  const std::optional<OutputRange> full = PhasesOutputRange(taps, word, params.interp);
  if (!full) throw OutputBitsOutOfRange("Output too wide to cut: a bound leaves 64 bits");
  return CutOutput(params.output_bits, params.rounding, *full);
}

// Counts the trace's graph by its form's rules; a form counted as the circuit builds it refuses
// a sum it cannot build, and weighs its cells exactly.
void CountGraph(EstimateTrace& trace) {
  const FormEntry& entry = FormOf(trace.form());
  trace.counts = CountAdders(trace.graph, trace.word, CountingOf(trace));
  if (entry.rules == SumRules::kExact && trace.counts.wrapped) throw SumTooWide(entry.name);
  if (entry.rules == SumRules::kExact && trace.counts.tallies_wrapped) {
    throw WeightsTooLarge(entry.name);
  }
}

}  // namespace

PlannedFilter PlanFilter(FilterParams params) {
  PlannedFilter planned;
  planned.params = std::move(params);
  if (planned.params.decim > 1 && planned.params.interp > 1) throw RatesConflict();
  const std::span<const int64_t> trimmed = TrimmedTaps(planned.params.coefs);
  CheckTapBudget(trimmed.size());
  const std::vector<int64_t> taps(trimmed.begin(), trimmed.end());
  CheckPatternBudget(taps);
  planned.coef_sum = Sum(taps);
  planned.word = FixInputWord(planned.params, planned.coef_sum);
  planned.word.out_cut = CutOf(planned.params, taps, planned.word);
  if (planned.params.prune_lsb > 0) CheckPruneReach(planned.word.out_cut, planned.params.prune_lsb);
  planned.plan = BuildAdderPlan(taps);
  return planned;
}

EstimateTrace TraceForm(const PlannedFilter& planned, FilterForm form, const BlockChoice& block,
                        const Pipelining& pipelining) {
  EstimateTrace trace;
  trace.params = planned.params;
  trace.coef_sum = planned.coef_sum;
  trace.word = planned.word;
  trace.plan = planned.plan;
  const FormEntry& entry = FormOf(form);
  const int64_t interp = trace.params.interp;
  if (interp > 1 && (pipelining.levels != 0 || pipelining.clock_hz)) {
    throw InterpolatorNotPipelined();
  }
  trace.graph = interp > 1 ? entry.interpolate(trace.plan, trace.word, interp, block)
                           : entry.produce(trace.plan, trace.word, trace.params.decim, block);
  trace.graph.form = form;
  trace.graph = PipelinedGraph(std::move(trace.graph), trace.word, FormOf(form).rules, pipelining);
  assert(VerifyAdderGraph(trace.graph).empty());
  CountGraph(trace);
  if (trace.params.prune_lsb > 0 &&
      PruneRegisters(trace.graph, trace.counts, trace.word.out_cut, trace.params.prune_lsb)) {
    CountGraph(trace);
  }
  return trace;
}

EstimateTrace TraceEstimate(FilterParams params, FilterForm form, const BlockChoice& block,
                            const Pipelining& pipelining) {
  return TraceForm(PlanFilter(std::move(params)), form, block, pipelining);
}

EstimateTrace TraceGraph(FilterParams params, AdderGraph graph) {
  if (std::string fault = VerifyAdderGraph(graph); !fault.empty()) {
    throw std::invalid_argument("Not an adder graph: " + fault);
  }
  EstimateTrace trace;
  trace.params = std::move(params);
  trace.coef_sum = Sum(graph.coefs);
  trace.word = FixInputWord(trace.params, trace.coef_sum);
  trace.word.out_cut = CutOf(trace.params, graph.coefs, trace.word);
  graph.input_inverter = trace.word.signed_input && graph.sample_cnt > 0;
  graph.word_width = trace.word.in_width;
  graph.decim = trace.params.decim;
  trace.graph = std::move(graph);
  CountGraph(trace);
  return trace;
}

CountingOptions CountingOf(const EstimateTrace& trace, bool track_depth, const CellTiming* timing) {
  return {FormOf(trace.form()).rules, track_depth, timing};
}

}  // namespace ventaric
