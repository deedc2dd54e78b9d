#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "cost/input_word.h"
#include "estimate/coef_symmetry.h"
#include "model/adder_graph.h"
#include "model/adder_plan.h"

namespace ventaric {

/// The folded form of a symmetric or antisymmetric plan: the direct form's delay line, one
/// pre-adder (a subtractor when antisymmetric) "f<t>" of the words of taps t and T-1-t for every
/// pair with a nonzero coefficient, and the direct form's sums of an adder plan built on the
/// folded taps c[0..ceil(T/2)-1], whose tap t reads f<t> (the middle tap of an odd length reads
/// its own word). Throws NotSymmetric for any other plan.
AdderGraph FoldedFormGraph(const AdderPlan& plan, const InputWord& word, int64_t decim);

/// The pre-adder (a subtractor when antisymmetric) of every mirrored pair t, n-1-t of `taps`
/// whose coefficient is nonzero, on the sample words `words[t]` and `words[n-1-t]`, working once
/// per output and labelled first_label + t label_step; gives the node every folded tap reads (a
/// zero pair's is never read, so it keeps its own word, and so does an odd length's middle tap).
std::vector<int32_t> AddPreAdders(std::span<const int64_t> taps, std::span<const int32_t> words,
                                  Symmetry symmetry, int32_t first_label, int32_t label_step,
                                  AdderGraph& graph);

}  // namespace ventaric
