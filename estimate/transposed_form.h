#pragma once

#include <cstdint>

#include "cost/input_word.h"
#include "model/adder_graph.h"
#include "model/adder_plan.h"

namespace ventaric {

/// The transposed form of a plan. A multiplier block forms every coefficient times the input
/// word at once: the plan's graph turned around, so that every subexpression becomes its pattern
/// times the input and every tap's product sums its own digits and the subexpressions it holds.
/// A sum of a single term needs no adder: its product is that term, shifted and signed. Taps
/// equal up to sign and a power of two share the first one's product. A chain then adds the
/// products from the last tap to the first, a register of the partial sum between two taps; the
/// first tap's adder is the output. Without decimation nothing else; with decimation d the chain
/// still works at the input rate, every cell d times per output sample, and every d-th output
/// is kept.
AdderGraph TransposedFormGraph(const AdderPlan& plan, const InputWord& word, int64_t decim);

}  // namespace ventaric
