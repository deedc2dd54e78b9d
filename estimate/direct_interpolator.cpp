#include "estimate/direct_interpolator.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "engine/adder_plan_builder.h"
#include "estimate/coef_symmetry.h"
#include "estimate/direct_parts.h"
#include "estimate/folded_form.h"
#include "model/estimate_error.h"
#include "model/phase_coefs.h"

namespace ventaric {

namespace {

// The frame and the shared delay line of an interpolator; gives the node of every sample word.
std::vector<int32_t> InterpolatorFrame(FilterForm form, const AdderPlan& plan,
                                       const InputWord& word, int64_t interp, AdderGraph& graph) {
  graph = DirectFrame(form, plan.Coefs(), word, 1);
  graph.interp = static_cast<int32_t>(interp);
  graph.phases = static_cast<int32_t>(interp);
  graph.register_groups = {NodeRole::kDelayLine};
  graph.sample_cnt = PhaseLength(plan.taps.size(), static_cast<size_t>(interp));
  return AddTapWords(graph.sample_cnt, false, graph);
}

// The first `n` sample words, which a phase of n taps reads.
std::vector<int32_t> FirstWords(const std::vector<int32_t>& samples, size_t n) {
  return {samples.begin(), samples.begin() + static_cast<ptrdiff_t>(n)};
}

// Phase q's sums, folded when its taps from the first nonzero one on mirror each other.
void AddFoldedPhase(const std::vector<int64_t>& phase, const std::vector<int32_t>& samples,
                    int32_t q, int32_t interp, int32_t& labels, AdderGraph& graph) {
  const auto first = static_cast<size_t>(
      std::find_if(phase.begin(), phase.end(), [](int64_t c) { return c != 0; }) - phase.begin());
  const std::span<const int64_t> taps(phase.begin() + static_cast<ptrdiff_t>(first), phase.end());
  const Symmetry symmetry = CheckSymmetry(taps).symmetry;
  if (taps.size() < 2 || symmetry == Symmetry::kNone) {
    AddPhaseSums(BuildAdderPlan(phase), FirstWords(samples, phase.size()), q, labels, graph);
    return;
  }
  const std::span<const int32_t> words(samples.begin() + static_cast<ptrdiff_t>(first),
                                       taps.size());
  const int32_t first_tap = q + static_cast<int32_t>(first) * interp;
  const std::vector<int32_t> folded = AddPreAdders(taps, words, symmetry, first_tap, interp, graph);
  const std::vector<int64_t> half(taps.begin(),
                                  taps.begin() + static_cast<ptrdiff_t>((taps.size() + 1) / 2));
  AddPhaseSums(BuildAdderPlan(half), folded, q, labels, graph);
}

}  // namespace

AdderGraph DirectInterpolatorGraph(const AdderPlan& plan, const InputWord& word, int64_t interp) {
  AdderGraph graph;
  const std::vector<int32_t> samples =
      InterpolatorFrame(FilterForm::kDirect, plan, word, interp, graph);
  int32_t labels = graph.sample_cnt;
  for (int32_t q = 0; q < graph.interp; ++q) {
    const std::vector<int64_t> phase =
        PhaseCoefs(graph.coefs, static_cast<size_t>(q), static_cast<size_t>(interp));
    AddPhaseSums(BuildAdderPlan(phase), FirstWords(samples, phase.size()), q, labels, graph);
  }
  return graph;
}

AdderGraph FoldedInterpolatorGraph(const AdderPlan& plan, const InputWord& word, int64_t interp) {
  const SymmetryCheck check = CheckSymmetry(plan.Coefs());
  if (check.symmetry == Symmetry::kNone) throw NotSymmetric("folded", check.fault);
  AdderGraph graph;
  const std::vector<int32_t> samples =
      InterpolatorFrame(FilterForm::kFolded, plan, word, interp, graph);
  // Counted as built: a filter without taps reads no input, so it inverts no sign bit.
  graph.input_inverter = word.signed_input && plan.tap_cnt() > 0;
  int32_t labels = graph.sample_cnt;
  for (int32_t q = 0; q < graph.interp; ++q) {
    const std::vector<int64_t> phase =
        PhaseCoefs(graph.coefs, static_cast<size_t>(q), static_cast<size_t>(interp));
    AddFoldedPhase(phase, samples, q, graph.interp, labels, graph);
  }
  return graph;
}

}  // namespace ventaric
