#pragma once

#include <cstdint>

#include "cost/input_word.h"
#include "model/adder_graph.h"
#include "model/adder_plan.h"

namespace ventaric {

/// The direct form of a polyphase interpolator by `interp`: one delay line of ceil(T / interp)
/// input samples shared by every phase, and for each phase q the direct form's sums of the taps
/// c[q], c[q + interp] ... over it, ending in the phase's output adder "y<q>".
AdderGraph DirectInterpolatorGraph(const AdderPlan& plan, const InputWord& word, int64_t interp);

/// The folded form of a polyphase interpolator: the direct interpolator's delay line, and every
/// phase whose taps mirror each other on their own folded with pre-adders as the folded form
/// folds a filter; a phase that mirrors another phase instead (an even-length filter
/// interpolating by 2) shares no sample pair of one output, so it keeps the direct form's sums.
/// Throws NotSymmetric when the filter is neither symmetric nor antisymmetric.
AdderGraph FoldedInterpolatorGraph(const AdderPlan& plan, const InputWord& word, int64_t interp);

}  // namespace ventaric
