#pragma once

#include <cstdint>
#include <vector>

#include "block/block_choice.h"
#include "cost/adder_counting.h"
#include "cost/input_word.h"
#include "estimate/pipelining.h"
#include "model/adder_graph.h"
#include "model/adder_plan.h"
#include "model/filter_params.h"
#include "model/tallies.h"

namespace ventaric {

/// What each step of one estimate handed the next, in the order the steps ran.
struct EstimateTrace {
  FilterParams params;    ///< the parameters estimated
  uint64_t coef_sum = 0;  ///< the sum of the taps (wraps)
  InputWord word;         ///< the reduced input word and the output offset
  AdderPlan plan;         ///< the taps, subexpressions and output terms (none for a graph made
                          ///< elsewhere)
  AdderGraph graph;       ///< the plan built in the chosen form: registers and adders
  AdderCounts counts;     ///< every sum's count; counts.tallies are the estimate

  FilterForm form() const { return graph.form; }
};

/// What every form of one filter shares: the parameters, the sum of the trimmed taps, the input
/// word and the adder plan.
struct PlannedFilter {
  FilterParams params;
  uint64_t coef_sum = 0;
  InputWord word;
  AdderPlan plan;
};

/// The steps of an estimate that do not depend on the form: trims and checks the taps, fixes the
/// input word and builds the adder plan. Throws as TraceEstimate does before its graph is made.
PlannedFilter PlanFilter(FilterParams params);

/// Makes the planned filter the graph of `form`, pipelines it as `pipelining` asks and counts
/// that; throws as TraceEstimate does once its graph is made, and ClockOutOfReach when no
/// pipelining meets the clock asked for.
EstimateTrace TraceForm(const PlannedFilter& planned, FilterForm form,
                        const BlockChoice& block = {}, const Pipelining& pipelining = {});

/// Runs one estimate: trims and checks the taps, fixes the input word, builds the adder plan,
/// makes it the graph of `form` (its multiplier block chosen by `block`) and counts that. Throws
/// FilterTooLarge before any pattern is made when the taps are too many (CheckTapBudget, before any
/// tap is recoded) or exceed the pattern budget, InvalidFloatingPointOperation when the DC term
/// does not fit in 64 bits, and for a form counted exactly SumTooWide when a sum needs more than 62
/// bits and WeightsTooLarge when a weighted count leaves the signed 32-bit range.
EstimateTrace TraceEstimate(FilterParams params, FilterForm form = FilterForm::kDirect,
                            const BlockChoice& block = {}, const Pipelining& pipelining = {});

/// Counts a graph made elsewhere (by hand, by an optimiser) as TraceEstimate counts its own, with
/// no plan: the input word follows from `params` and the graph's coefficients, which are the
/// trimmed taps; the graph's word width, input inverter and decimation are set from them.
/// Throws std::invalid_argument when VerifyAdderGraph finds a fault, and what TraceEstimate
/// throws once the graph is counted.
EstimateTrace TraceGraph(FilterParams params, AdderGraph graph);

/// How the graph of a trace is counted: the direct form by the estimate's documented rules, the
/// transposed form by the circuit's exact ones.
CountingOptions CountingOf(const EstimateTrace& trace, bool track_depth = false,
                           const CellTiming* timing = nullptr);

}  // namespace ventaric
