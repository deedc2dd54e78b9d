#include "estimate/folded_form.h"

#include <span>
#include <utility>
#include <vector>

#include "engine/adder_plan_builder.h"
#include "estimate/direct_parts.h"
#include "model/estimate_error.h"

namespace ventaric {

AdderGraph FoldedFormGraph(const AdderPlan& plan, const InputWord& word, int64_t decim) {
  std::vector<int64_t> coefs = plan.Coefs();
  const SymmetryCheck check = CheckSymmetry(coefs);
  if (check.symmetry == Symmetry::kNone) throw NotSymmetric("folded", check.fault);
  const std::vector<int64_t> half(coefs.begin(),
                                  coefs.begin() + static_cast<ptrdiff_t>((coefs.size() + 1) / 2));
  AdderGraph graph = DirectFrame(FilterForm::kFolded, std::move(coefs), word, decim);
  // Counted as built: a filter without taps reads no input, so it inverts no sign bit.
  graph.input_inverter = word.signed_input && plan.tap_cnt() > 0;
  const std::vector<int32_t> taps = AddTapWords(plan.tap_cnt(), false, graph);
  AddPlanSums(BuildAdderPlan(half), AddPreAdders(graph.coefs, taps, check.symmetry, 0, 1, graph),
              graph);
  return graph;
}

std::vector<int32_t> AddPreAdders(std::span<const int64_t> taps, std::span<const int32_t> words,
                                  Symmetry symmetry, int32_t first_label, int32_t label_step,
                                  AdderGraph& graph) {
  const size_t n = taps.size();
  std::vector<int32_t> folded(words.begin(), words.begin() + static_cast<ptrdiff_t>((n + 1) / 2));
  for (size_t t = 0; t < n / 2; ++t) {
    if (taps[t] == 0) continue;
    const bool subtracted = symmetry == Symmetry::kAntisymmetric;
    const int32_t label = first_label + static_cast<int32_t>(t) * label_step;
    GraphNode adder = AdderNode(NodeKind::kAdder, NodeRole::kPreAdder, label,
                                {{words[t], 0, false}, {words[n - 1 - t], 0, subtracted}});
    adder.rate = NodeRate::kOutput;
    folded[t] = graph.Add(std::move(adder));
  }
  return folded;
}

}  // namespace ventaric
