// Polyphase interpolators of every form: each phase's output has the phase's taps, the delay
// line or the multiplier block is shared by the phases, and the commutator's flip-flops are
// counted and weighed by the output rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "estimate/coef_symmetry.h"
#include "estimate/estimate_trace.h"
#include "estimate/form_table.h"
#include "estimate/verify_adder_graph.h"
#include "model/estimate_error.h"
#include "model/phase_coefs.h"
#include "tests/fixtures/filter_params.h"
#include "tests/fixtures/literature_filters.h"

namespace ventaric {
namespace {

using testing::Params;

FilterParams Interpolating(FilterParams params, int64_t interp) {
  params.decim = 1;
  params.interp = interp;
  return params;
}

// Every output node's multipliers, phase by phase: phase q's are c[q], c[q + L] ...
void ExpectEveryPhaseIsItsTaps(const EstimateTrace& trace) {
  const AdderGraph& graph = trace.graph;
  int32_t phases = 0;
  for (const GraphNode& node : graph.nodes) {
    if (node.kind != NodeKind::kOutput) continue;
    ASSERT_EQ(node.role, NodeRole::kPhaseOutput);
    ASSERT_EQ(node.label, phases++);
    std::vector<uint64_t> mults(static_cast<size_t>(graph.sample_cnt), 0);
    for (const auto& [sample, mult] : trace.counts.MultsOf(trace.counts.Of(node))) {
      ASSERT_LT(sample, graph.sample_cnt);
      mults[static_cast<size_t>(sample)] += mult;
    }
    std::vector<int64_t> taps =
        PhaseCoefs(graph.coefs, static_cast<size_t>(node.label), static_cast<size_t>(graph.interp));
    taps.resize(mults.size(), 0);
    for (size_t k = 0; k < mults.size(); ++k) {
      EXPECT_EQ(mults[k], static_cast<uint64_t>(taps[k])) << "phase " << node.label << " tap " << k;
    }
  }
  EXPECT_EQ(phases, graph.interp);
}

int64_t CountRole(const AdderGraph& graph, NodeRole role) {
  return std::count_if(graph.nodes.begin(), graph.nodes.end(),
                       [role](const GraphNode& node) { return node.role == role; });
}

// Over the literature filters, by 2, 3 and 5 in every form: the graph checks, every phase is its
// taps, and the commutator adds L words of the output's bits, clocked L times per input sample.
TEST(Interpolator, EveryFormBuildsEveryPhaseOnSharedParts) {
  const auto literature = testing::LiteratureFilters();
  for (size_t i = 0; i < literature.size(); i += 7) {
    for (const int64_t l : {2, 3, 5}) {
      const FilterParams params = Interpolating(Params(literature[i], -2048, 2047), l);
      for (const FilterForm form :
           {FilterForm::kDirect, FilterForm::kTransposed, FilterForm::kFolded}) {
        if (form == FilterForm::kFolded &&
            CheckSymmetry(literature[i]).symmetry == Symmetry::kNone) {
          continue;
        }
        SCOPED_TRACE("filter " + std::to_string(i) + ", by " + std::to_string(l) + ", " +
                     FormName(form));
        const EstimateTrace trace = TraceEstimate(params, form);
        ASSERT_EQ(VerifyAdderGraph(trace.graph), "");
        ExpectEveryPhaseIsItsTaps(trace);
        const auto phase_taps = static_cast<int32_t>(
            (trace.graph.coefs.size() + static_cast<size_t>(l) - 1) / static_cast<size_t>(l));
        EXPECT_EQ(trace.graph.sample_cnt, phase_taps);
        const int32_t width = trace.counts.commutator_width;
        EXPECT_GT(width, 0);
        // The registers of input samples or partial sums load once per input sample; only the
        // commutator's flip-flops work at the output rate.
        const Tallies& t = trace.counts.tallies;
        EXPECT_EQ(t.power_cnt[kFf] - t.area_cnt[kFf], (l - 1) * l * width);
        if (form != FilterForm::kTransposed) {
          // One delay line for every phase.
          EXPECT_EQ(CountRole(trace.graph, NodeRole::kDelayLine), phase_taps - 1);
        }
      }
    }
  }
}

// The transposed interpolator forms each coefficient once for all phases: its block is the
// filter's own.
TEST(Interpolator, TheTransposedPhasesShareOneBlock) {
  const auto literature = testing::LiteratureFilters();
  for (size_t i = 0; i < literature.size(); i += 11) {
    const FilterParams plain = Interpolating(Params(literature[i], -2048, 2047), 1);
    const FilterParams by3 = Interpolating(plain, 3);
    const EstimateTrace one = TraceEstimate(plain, FilterForm::kTransposed);
    const EstimateTrace three = TraceEstimate(by3, FilterForm::kTransposed);
    for (const NodeRole role : {NodeRole::kProduct, NodeRole::kSubexpression}) {
      EXPECT_EQ(CountRole(three.graph, role), CountRole(one.graph, role)) << "filter " << i;
    }
    // Each chain keeps a register between two of its taps.
    int64_t registers = 0;
    for (size_t q = 0; q < 3; ++q) {
      const auto phase = static_cast<int64_t>(PhaseCoefs(three.graph.coefs, q, 3).size());
      registers += std::max<int64_t>(phase - 1, 0);
    }
    EXPECT_EQ(CountRole(three.graph, NodeRole::kPartialSum), registers) << "filter " << i;
  }
}

// By 2, an odd-length symmetric filter's phases each mirror themselves and are folded; an
// even-length one's mirror each other, which shares no pair of samples in one output.
TEST(Interpolator, TheFoldedFormFoldsThePhasesThatMirrorThemselves) {
  const FilterParams odd = Interpolating(Params({3, -5, 9, 20, 9, -5, 3}, -128, 127), 2);
  const FilterParams even = Interpolating(Params({3, -5, 9, 9, -5, 3}, -128, 127), 2);
  // Phase 0 is 3, 9, 9, 3 and phase 1 is -5, 20, -5: three pairs.
  EXPECT_EQ(CountRole(TraceEstimate(odd, FilterForm::kFolded).graph, NodeRole::kPreAdder), 3);
  EXPECT_EQ(CountRole(TraceEstimate(even, FilterForm::kFolded).graph, NodeRole::kPreAdder), 0);
  EXPECT_THROW(TraceEstimate(Interpolating(Params({1, 2, 3}, 0, 1), 2), FilterForm::kFolded),
               NotSymmetric);
}

// Interpolation goes with neither decimation nor pipelining.
TEST(Interpolator, RefusesDecimationAndPipelining) {
  FilterParams params = Interpolating(Params({1, 2, 3}, 0, 255), 2);
  params.decim = 2;
  EXPECT_THROW(TraceEstimate(params), RatesConflict);
  params.decim = 1;
  Pipelining pipelining;
  pipelining.levels = 1;
  EXPECT_THROW(TraceEstimate(params, FilterForm::kDirect, {}, pipelining),
               InterpolatorNotPipelined);
}

}  // namespace
}  // namespace ventaric
