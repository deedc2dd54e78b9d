#pragma once

#include <cstdint>

#include "cost/input_word.h"
#include "model/adder_graph.h"
#include "model/adder_plan.h"

namespace ventaric {

/// The direct form of a plan: a delay line of reduced input samples, one per tap, the shared
/// subexpressions over them and one output adder. Without decimation tap 0 is the input and
/// taps - 1 words delay it. With decimation d every tap has a word loaded once per output
/// (polyphase), and d - 1 decimator words hold the input samples between two outputs; only the
/// first min(d, taps) - 1 of them are read, the rest count as the shift register they are.
AdderGraph DirectFormGraph(const AdderPlan& plan, const InputWord& word, int64_t decim);

}  // namespace ventaric
