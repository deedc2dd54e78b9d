#include "estimate/direct_form.h"

#include <algorithm>
#include <vector>

#include "estimate/direct_parts.h"

namespace ventaric {

AdderGraph DirectFormGraph(const AdderPlan& plan, const InputWord& word, int64_t decim) {
  AdderGraph graph = DirectFrame(FilterForm::kDirect, plan.Coefs(), word, decim);
  // The input, a register per tap and decimator word (and the unread ones), every adder.
  graph.nodes.reserve(plan.taps.size() + plan.subexpressions.size() +
                      static_cast<size_t>(std::min<int64_t>(decim, plan.tap_cnt())) + 2);
  AddPlanSums(plan, AddTapWords(plan.tap_cnt(), true, graph), graph);
  return graph;
}

}  // namespace ventaric
