#pragma once

#include <cstdint>

#include "block/block_choice.h"
#include "cost/input_word.h"
#include "model/adder_graph.h"
#include "model/adder_plan.h"

namespace ventaric {

/// The transposed form of a plan. A multiplier block, chosen by `block`'s method, forms every
/// coefficient times the input word at once; a tap whose magnitude is a power of two reads the
/// input word itself, shifted, and taps equal up to sign and a power of two read one product. A
/// chain then adds the
/// products from the last tap to the first, a register of the partial sum between two taps; the
/// first tap's adder is the output. With decimation d it is a polyphase decimator: the phase p
/// of the taps (c[p], c[p+d], ...) is a transposed sub-filter, with its own block, on the input
/// samples of phase p, loaded once per output into a register; every sub-filter works once per
/// output, and the output adds their sums.
AdderGraph TransposedFormGraph(const AdderPlan& plan, const InputWord& word, int64_t decim,
                               const BlockChoice& block);

/// The transposed form of a polyphase interpolator by `interp`: one multiplier block on the
/// input forms every coefficient's product, and each phase q has a chain of its own on the
/// products of its taps c[q], c[q + interp] ..., ending in the phase's output adder "y<q>";
/// every node works once per input sample.
AdderGraph TransposedInterpolatorGraph(const AdderPlan& plan, const InputWord& word, int64_t interp,
                                       const BlockChoice& block);

/// The transposed form on the input itself at every decimation: one block and one chain that
/// work every sample (every cell d times per output sample), every d-th output kept. Fewer
/// cells than the polyphase decimator, which shares no block between its phases, and more power.
AdderGraph TransposedFullRateGraph(const AdderPlan& plan, const InputWord& word, int64_t decim,
                                   const BlockChoice& block);

}  // namespace ventaric
