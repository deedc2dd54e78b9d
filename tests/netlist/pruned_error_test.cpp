// The error of pruned partial-sum registers: the output the pruned chain computes never errs by
// more than the bound the estimate gives, and the bound keeps the limit asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "cost/prune_bound.h"
#include "estimate/estimate_trace.h"
#include "estimate/prune_registers.h"
#include "tests/fixtures/filter_params.h"
#include "tests/netlist/filter_reference.h"
#include "tests/netlist/pruned_chain.h"

namespace ventaric {
namespace {

using testing::ChainOf;
using testing::Params;

struct PrunedCase {
  std::string name;
  FilterParams params;
  FilterForm form = FilterForm::kTransposed;
};

// Odd and even taps, decimation 1 and 3, the full-rate form decimated, interpolation 2 and 3,
// each rounding and a few limits.
std::vector<PrunedCase> PrunedCases() {
  const std::vector<int64_t> odd = {3, 0, -25, 0, 150, 256, 150, 0, -25, 0, 3};
  const std::vector<int64_t> even = {-7, 19, -45, 121, 403, 403, 121, -45, 19, -7};
  const struct {
    std::string name;
    std::vector<int64_t> coefs;
    int64_t decim;
    FilterForm form;
    int64_t interp = 1;
  } filters[] = {
      {"odd", odd, 1, FilterForm::kTransposed},
      {"even", even, 1, FilterForm::kTransposed},
      {"odd, decimation 3", odd, 3, FilterForm::kTransposed},
      {"even, decimation 3", even, 3, FilterForm::kTransposed},
      {"even, full rate, decimation 3", even, 3, FilterForm::kTransposedFullRate},
      {"odd, interpolation 2", odd, 1, FilterForm::kTransposed, 2},
      {"even, interpolation 3", even, 1, FilterForm::kTransposed, 3},
  };
  const double limits[] = {1.0, 0.75, 2.5};
  std::vector<PrunedCase> cases;
  for (const auto& f : filters) {
    for (const Rounding rounding : {Rounding::kTruncate, Rounding::kRound, Rounding::kConvergent}) {
      for (const double limit : limits) {
        FilterParams params = Params(f.coefs, -2048, 2047, 0, f.decim);
        params.interp = f.interp;
        params.output_bits = 12;
        params.rounding = rounding;
        params.prune_lsb = limit;
        if (rounding == Rounding::kTruncate && limit < 1.0) continue;  // the rounding errs more
        cases.push_back({f.name + ", rounding " + std::to_string(static_cast<int>(rounding)) +
                             ", limit " + std::to_string(limit),
                         params, f.form});
      }
    }
  }
  return cases;
}

// The largest error of the pruned outputs against the exact ones, in output LSBs, over `runs`
// stimuli (extremes and random samples each).
double MeasuredError(const FilterParams& params, const PrunedChain& chain, uint8_t drop, int runs) {
  FilterParams exact = params;
  exact.output_bits = 0;
  double worst = 0.0;
  for (int run = 0; run < runs; ++run) {
    std::mt19937_64 pruned_rng(static_cast<uint64_t>(run));
    std::mt19937_64 exact_rng(static_cast<uint64_t>(run));
    const Stimulus pruned = MakeStimulus(params, pruned_rng, chain);
    const Stimulus full = MakeStimulus(exact, exact_rng);
    for (size_t j = pruned.first_checked; j < pruned.expected.size(); ++j) {
      const auto kept = static_cast<double>(static_cast<int64_t>(pruned.expected[j]));
      const auto y = static_cast<double>(static_cast<int64_t>(full.expected[j]));
      worst = std::max(worst, std::abs(std::ldexp(kept, drop) - y) / std::ldexp(1.0, drop));
    }
  }
  return worst;
}

TEST(PrunedError, MeasuredErrorStaysWithinTheBoundAndTheBoundWithinTheLimit) {
  for (const PrunedCase& c : PrunedCases()) {
    SCOPED_TRACE(c.name);
    const EstimateTrace trace = TraceEstimate(c.params, c.form);
    const PrunedChain chain = ChainOf(trace.graph);
    ASSERT_FALSE(chain.drops.empty()) << "no register drops a bit";
    const OutputCut& cut = trace.word.out_cut;
    // Every output's registers: all of them, or an interpolator's phase's.
    double bound = 0.0;
    for (const std::vector<size_t>& group : PruneGroups(trace.graph)) {
      std::vector<uint8_t> drops;
      for (const size_t at : group) drops.push_back(trace.graph.nodes[at].pruned);
      if (drops.empty()) continue;
      const double own = TotalErrorLsb(cut, PrunedLoss(drops));
      EXPECT_LE(own, c.params.prune_lsb);
      bound = std::max(bound, own);
      // One more bit on the register that drops the fewest breaks the limit: the drops are the
      // most the limit allows.
      const uint8_t fewest = *std::min_element(drops.begin(), drops.end());
      EXPECT_GT(TotalErrorLsb(cut, PrunedLoss(drops) + (uint64_t{1} << fewest)),
                c.params.prune_lsb);
    }
    const double measured = MeasuredError(c.params, chain, cut.drop, 40);
    EXPECT_LE(measured, bound);
    // The pruning errs beyond the rounding alone somewhere: the chain is really pruned.
    EXPECT_GT(measured, MeasuredError(c.params, {}, cut.drop, 1) - 1e-12);
  }
}

// Every pruned bit takes one flip-flop off; behind a zero tap the register of the next partial
// sum holds the pruned word again and saves its zero bits too.
TEST(PrunedError, EveryDroppedBitSavesAFlipFlop) {
  for (const PrunedCase& c : PrunedCases()) {
    SCOPED_TRACE(c.name);
    FilterParams whole = c.params;
    whole.prune_lsb = 0;
    const EstimateTrace pruned = TraceEstimate(c.params, c.form);
    const EstimateTrace full = TraceEstimate(whole, c.form);
    int32_t dropped = 0;
    for (const GraphNode& node : pruned.graph.nodes) dropped += node.pruned;
    EXPECT_GT(dropped, 0);
    const int32_t saved = full.counts.tallies.area_cnt[kFf] - pruned.counts.tallies.area_cnt[kFf];
    const std::vector<int64_t>& coefs = c.params.coefs;
    if (std::find(coefs.begin(), coefs.end(), 0) == coefs.end()) {
      EXPECT_EQ(saved, dropped);
    } else {
      EXPECT_GE(saved, dropped);
    }
  }
}

TEST(PrunedError, BoundsOfEachRoundingAreExact) {
  const struct {
    Rounding rounding;
    uint64_t loss;
    double lsb;
  } rows[] = {
      {Rounding::kTruncate, 0, 0.9375}, {Rounding::kTruncate, 3, 1.125},
      {Rounding::kRound, 0, 0.5},       {Rounding::kRound, 1, 0.5},
      {Rounding::kRound, 5, 0.75},      {Rounding::kConvergent, 0, 0.5},
      {Rounding::kConvergent, 4, 0.75},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(TotalErrorLsb({4, row.rounding}, row.loss), row.lsb)
        << static_cast<int>(row.rounding) << " loss " << row.loss;
  }
  // Equal drops across registers: three registers within a loss of 3 x 7 + 1 each drop 3 bits.
  const std::vector<uint8_t> most = {9, 9, 9};
  EXPECT_EQ(ChooseDrops(most, {4, Rounding::kRound}, 0.5 + 21.0 / 16),
            (std::vector<uint8_t>{3, 3, 3}));
  EXPECT_EQ(ChooseDrops(most, {4, Rounding::kRound}, 0.5 + 28.0 / 16),
            (std::vector<uint8_t>{4, 3, 3}));
}

}  // namespace
}  // namespace ventaric
