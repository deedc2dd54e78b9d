#pragma once

#include <cstdint>
#include <vector>

#include "cost/input_word.h"
#include "model/adder_graph.h"
#include "model/adder_plan.h"

namespace ventaric {

/// A graph of `form` over `coefs` with the direct form's frame: its fields set from the word and
/// the decimation, its register groups, and no node yet.
AdderGraph DirectFrame(FilterForm form, std::vector<int64_t> coefs, const InputWord& word,
                       int64_t decim);

/// Adds the input and the delay line of `tap_cnt` taps to a frame; gives the node of every tap's
/// word. Without decimation tap 0 is the input and taps - 1 words delay it. With decimation d
/// every tap has a word loaded once per output (polyphase), and d - 1 decimator words hold the
/// input samples between two outputs; only the first min(d, taps) - 1 of them are read, the
/// rest count as the shift register they are when `count_unread` (the documented rule; a form
/// counted as built has no such words).
std::vector<int32_t> AddTapWords(int32_t tap_cnt, bool count_unread, AdderGraph& graph);

/// Adds a plan's subexpression adders and its output adder, working once per output; the plan's
/// tap t reads the word of node `tap_nodes[t]`.
void AddPlanSums(const AdderPlan& plan, std::vector<int32_t> tap_nodes, AdderGraph& graph);

/// Adds the sums of phase `phase` of an interpolator as AddPlanSums does, its output adder the
/// phase's (role kPhaseOutput); its subexpressions are labelled from `labels` on, which it
/// advances, so that the names of all phases differ.
void AddPhaseSums(const AdderPlan& plan, std::vector<int32_t> tap_nodes, int32_t phase,
                  int32_t& labels, AdderGraph& graph);

}  // namespace ventaric
