#pragma once

#include <cstdint>

#include "cost/input_word.h"
#include "model/adder_graph.h"
#include "model/adder_plan.h"

namespace ventaric {

/// The folded form of a symmetric or antisymmetric plan: the direct form's delay line, one
/// pre-adder (a subtractor when antisymmetric) "f<t>" of the words of taps t and T-1-t for every
/// pair with a nonzero coefficient, and the direct form's sums of an adder plan built on the
/// folded taps c[0..ceil(T/2)-1], whose tap t reads f<t> (the middle tap of an odd length reads
/// its own word). Throws NotSymmetric for any other plan.
AdderGraph FoldedFormGraph(const AdderPlan& plan, const InputWord& word, int64_t decim);

}  // namespace ventaric
