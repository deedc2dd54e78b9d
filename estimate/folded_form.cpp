#include "estimate/folded_form.h"

#include <utility>
#include <vector>

#include "engine/adder_plan_builder.h"
#include "estimate/coef_symmetry.h"
#include "estimate/direct_parts.h"
#include "model/estimate_error.h"

namespace ventaric {

namespace {

std::vector<int64_t> CoefsOf(const AdderPlan& plan) {
  std::vector<int64_t> coefs;
  coefs.reserve(plan.taps.size());
  for (const PlanTap& tap : plan.taps) coefs.push_back(tap.coef);
  return coefs;
}

// The pre-adder of every pair whose coefficient is nonzero, working once per output; gives the
// node every folded tap reads (a zero pair's is never read, so it keeps tap t's word).
std::vector<int32_t> AddPreAdders(const std::vector<int32_t>& taps, Symmetry symmetry,
                                  AdderGraph& graph) {
  const size_t tap_cnt = taps.size();
  std::vector<int32_t> folded(taps.begin(),
                              taps.begin() + static_cast<ptrdiff_t>((tap_cnt + 1) / 2));
  for (size_t t = 0; t < tap_cnt / 2; ++t) {
    if (graph.coefs[t] == 0) continue;
    const bool subtracted = symmetry == Symmetry::kAntisymmetric;
    GraphNode adder = AdderNode(NodeKind::kAdder, NodeRole::kPreAdder, static_cast<int32_t>(t),
                                {{taps[t], 0, false}, {taps[tap_cnt - 1 - t], 0, subtracted}});
    adder.rate = NodeRate::kOutput;
    folded[t] = graph.Add(std::move(adder));
  }
  return folded;
}

}  // namespace

AdderGraph FoldedFormGraph(const AdderPlan& plan, const InputWord& word, int64_t decim) {
  std::vector<int64_t> coefs = CoefsOf(plan);
  const SymmetryCheck check = CheckSymmetry(coefs);
  if (check.symmetry == Symmetry::kNone) throw NotSymmetric("folded", check.fault);
  const std::vector<int64_t> half(coefs.begin(),
                                  coefs.begin() + static_cast<ptrdiff_t>((coefs.size() + 1) / 2));
  AdderGraph graph = DirectFrame(FilterForm::kFolded, std::move(coefs), word, decim);
  // Counted as built: a filter without taps reads no input, so it inverts no sign bit.
  graph.input_inverter = word.signed_input && plan.tap_cnt() > 0;
  const std::vector<int32_t> taps = AddTapWords(plan.tap_cnt(), false, graph);
  AddPlanSums(BuildAdderPlan(half), AddPreAdders(taps, check.symmetry, graph), graph);
  return graph;
}

}  // namespace ventaric
