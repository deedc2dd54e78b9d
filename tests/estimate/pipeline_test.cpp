#include "estimate/pipeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "estimate/coef_symmetry.h"
#include "estimate/critical_path.h"
#include "estimate/estimate_trace.h"
#include "estimate/form_table.h"
#include "estimate/verify_adder_graph.h"
#include "model/estimate_error.h"
#include "tests/fixtures/filter_params.h"
#include "tests/fixtures/literature_filters.h"

namespace ventaric {
namespace {

using testing::Params;

// The multiplier of every input sample in the output: sample t carries tap t - latency's
// coefficient, modulo 2^64.
void ExpectOutputIsTheFilterDelayed(const EstimateTrace& trace) {
  std::vector<uint64_t> mults(static_cast<size_t>(trace.graph.sample_cnt), 0);
  for (const auto& [sample, mult] : trace.counts.OutputMults()) {
    ASSERT_LT(sample, trace.graph.sample_cnt);
    mults[static_cast<size_t>(sample)] += mult;
  }
  for (int32_t t = 0; t < trace.graph.sample_cnt; ++t) {
    const int32_t tap = t - trace.graph.latency;
    const int64_t coef = tap < 0 ? 0 : trace.graph.coefs[static_cast<size_t>(tap)];
    EXPECT_EQ(mults[static_cast<size_t>(t)], static_cast<uint64_t>(coef)) << "sample " << t;
  }
}

// Every stage's adders: the most adder levels between two registers, counted from the graph.
int32_t DeepestStage(const AdderGraph& graph) {
  AdderGraph whole = graph;
  whole.multiplier_block = false;  // a stage after the block is there already
  return AdderLevels(whole);
}

int32_t PipelineWords(const AdderGraph& graph) {
  int32_t words = 0;
  for (const GraphNode& node : graph.nodes) words += node.role == NodeRole::kPipeline ? 1 : 0;
  return words;
}

// Whether the form takes the filter: the folded form takes only mirrored taps.
bool Builds(const FilterParams& params, FilterForm form) {
  return form != FilterForm::kFolded ||
         CheckSymmetry(TraceEstimate(params).graph.coefs).symmetry != Symmetry::kNone;
}

const std::vector<int64_t> kDefault = {3, 0, -25, 0, 150, 256, 150, 0, -25, 0, 3};

struct PipelineCase {
  const char* name;
  FilterParams params;
};

std::vector<PipelineCase> Cases() {
  const auto literature = testing::LiteratureFilters();
  return {
      {"default, 8-bit signed", Params(kDefault, -128, 127)},
      {"default, decimation 3", Params(kDefault, -128, 127, 0, 3)},
      {"one tap", Params({-7}, 0, 255)},
      {"no tap", Params({0, 0}, -128, 127, 9)},
      {"more decimation than taps", Params({5, -3, 11}, 0, 15, 0, 4)},
      {"literature 3", Params(literature[3], -2048, 2047)},
      {"literature 40, decimation 2", Params(literature[40], 0, 4095, 0, 2)},
      {"literature 77", Params(literature[77], -32768, 32767, 5)},
      {"antisymmetric, decimation 2", Params({5, -9, 0, 9, -5}, -128, 127, 0, 2)},
  };
}

// Pipelined at every depth, every form still computes its filter, only later, by as many
// cycles as it has stages.
TEST(Pipeline, EveryDepthKeepsTheFilterAndBoundsTheStages) {
  for (const PipelineCase& c : Cases()) {
    for (const FormEntry& entry : FormTable()) {
      if (!Builds(c.params, entry.form)) continue;
      const EstimateTrace plain = TraceEstimate(c.params, entry.form);
      for (int32_t levels = 1; levels <= AdderLevels(plain.graph) + 1; ++levels) {
        SCOPED_TRACE(std::string(c.name) + ", " + entry.name + ", every " + std::to_string(levels) +
                     " levels");
        const EstimateTrace piped =
            TraceEstimate(c.params, entry.form, {}, Pipelining{levels, {}, {}});
        EXPECT_EQ(VerifyAdderGraph(piped.graph), "");
        ExpectOutputIsTheFilterDelayed(piped);
        // A block of two-term adders is split exactly at its levels.
        if (entry.has_block) {
          EXPECT_LE(DeepestStage(piped.graph), levels);
        }
        const int32_t stages = piped.graph.output().stage;
        const int32_t delay = piped.graph.output().rate == NodeRate::kOutput
                                  ? static_cast<int32_t>(c.params.decim)
                                  : 1;
        EXPECT_EQ(piped.graph.latency, stages * delay);
        EXPECT_EQ(piped.counts.tallies.area_cnt[kFf] > plain.counts.tallies.area_cnt[kFf],
                  PipelineWords(piped.graph) > 0);
      }
    }
  }
}

// The transposed form registers its block's products; its chain keeps one register per tap,
// so a stage after every level of a block of depth d costs d cycles.
TEST(Pipeline, TheTransposedFormRegistersTheBlockAndKeepsItsChain) {
  const FilterParams params = Params(kDefault, -128, 127);
  const EstimateTrace plain = TraceEstimate(params, FilterForm::kTransposed);
  const int32_t block_depth = AdderLevels(plain.graph);
  ASSERT_GE(block_depth, 2);
  for (int32_t levels = 1; levels <= block_depth; ++levels) {
    const EstimateTrace piped =
        TraceEstimate(params, FilterForm::kTransposed, {}, Pipelining{levels, {}, {}});
    EXPECT_EQ(piped.graph.latency, (block_depth + levels - 1) / levels) << levels;
    int32_t partial_sums = 0;
    for (const GraphNode& node : piped.graph.nodes) {
      partial_sums += node.role == NodeRole::kPartialSum ? 1 : 0;
      if (node.role == NodeRole::kStructural) {
        EXPECT_EQ(node.stage, piped.graph.output().stage);
      }
    }
    EXPECT_EQ(partial_sums, piped.graph.tap_cnt() - 1);
  }
}

// The direct form's delay line gives the older samples a later stage reads: its pipeline
// registers hold sums, apart from the oldest samples.
TEST(Pipeline, TheDirectFormTakesDelayedSamplesFromItsDelayLine) {
  const FilterParams params = Params(kDefault, -128, 127);
  const EstimateTrace piped = TraceEstimate(params, FilterForm::kDirect, {}, Pipelining{1, {}, {}});
  ASSERT_GT(piped.graph.latency, 0);
  int32_t sample_words = 0;
  for (const GraphNode& node : piped.graph.nodes) {
    if (node.role != NodeRole::kPipeline || node.sum >= 0) continue;
    ++sample_words;
    EXPECT_GE(node.sample, piped.graph.tap_cnt())
        << "tap " << node.sample << " is in the delay line";
  }
  EXPECT_LE(sample_words, piped.graph.latency);
}

constexpr double kNs = 1e-9;

CellTiming UnitTiming() {
  CellTiming timing;
  for (auto& pins : timing.delay_s) {
    for (auto& outputs : pins) outputs = {1 * kNs, 1 * kNs};
  }
  return timing;
}

// Pipelining shortens the critical path and never lengthens it; the automatic choice takes
// the fewest flip-flops that meet the clock, and says how near it comes when none does.
TEST(Pipeline, AClockIsMetWithTheFewestRegisters) {
  const FilterParams params = Params(testing::LiteratureFilters()[40], -32768, 32767);
  const CellTiming unit = UnitTiming();
  for (const FormEntry& entry : FormTable()) {
    SCOPED_TRACE(entry.name);
    const EstimateTrace plain = TraceEstimate(params, entry.form);
    double previous = CriticalPathOf(plain, unit).PeriodS();
    for (int32_t levels = AdderLevels(plain.graph); levels >= 1; --levels) {
      const EstimateTrace piped = TraceEstimate(params, entry.form, {}, Pipelining{levels, {}, {}});
      const double period = CriticalPathOf(piped, unit).PeriodS();
      EXPECT_LE(period, previous) << levels;
      previous = period;
    }
    const double fastest = previous;
    const EstimateTrace met = TraceEstimate(params, entry.form, {}, {0, 1.0 / fastest, unit});
    EXPECT_LE(CriticalPathOf(met, unit).PeriodS(), fastest);
    const EstimateTrace finest = TraceEstimate(params, entry.form, {}, Pipelining{1, {}, {}});
    EXPECT_LE(met.counts.tallies.area_cnt[kFf], finest.counts.tallies.area_cnt[kFf]);
    const EstimateTrace slow = TraceEstimate(params, entry.form, {}, {0, 1.0 / (1e3 * kNs), unit});
    EXPECT_EQ(slow.graph.latency, 0) << "a clock the filter meets as it is needs no register";
    try {
      TraceEstimate(params, entry.form, {}, {0, 1.1 / fastest, unit});
      ADD_FAILURE() << "a clock beyond the finest pipelining was promised";
    } catch (const ClockOutOfReach& e) {
      EXPECT_NE(std::string(e.what()).find("no pipelining of the " + std::string(entry.name) +
                                           " form reaches"),
                std::string::npos)
          << e.what();
    }
  }
}

}  // namespace
}  // namespace ventaric
