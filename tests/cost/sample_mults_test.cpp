#include "cost/sample_mults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "cost/adder_counting.h"

namespace ventaric {
namespace {

constexpr int32_t kSamples = 64;

using Dense = std::vector<uint64_t>;  // a node's multiplier of every sample, by sample

// A random graph of chains and crossings: registers of input samples and of sums, adders of
// shifted and subtracted terms over any earlier nodes, so that long shared sums meet each
// other, and itself; beside it every node's multipliers formed sample by sample.
struct RandomGraph {
  AdderGraph graph;
  std::vector<Dense> dense;  // by node

  explicit RandomGraph(uint32_t seed) : rng_(seed) {
    graph.sample_cnt = kSamples;
    GraphNode input;
    input.sample = 0;
    Append(std::move(input), Unit(0));
    for (int i = 0; i < 120; ++i) AddRandomNode();
    AddOutput();
  }

 private:
  static Dense Unit(int32_t sample) {
    Dense d(kSamples, 0);
    d[static_cast<size_t>(sample)] = 1;
    return d;
  }

  int32_t Pick() {
    // Mostly the newest nodes, so that chains grow long.
    const auto n = static_cast<int32_t>(graph.nodes.size());
    std::uniform_int_distribution<int32_t> recent(std::max(0, n - 4), n - 1);
    std::uniform_int_distribution<int32_t> any(0, n - 1);
    return rng_() % 4 == 0 ? any(rng_) : recent(rng_);
  }

  void Append(GraphNode node, Dense d) {
    graph.Add(std::move(node));
    dense.push_back(std::move(d));
  }

  // The deepest sample a node's word depends on.
  int32_t Deepest(int32_t node) const {
    const Dense& d = dense[static_cast<size_t>(node)];
    for (int32_t t = kSamples - 1; t >= 0; --t) {
      if (d[static_cast<size_t>(t)] != 0) return t;
    }
    return -1;
  }

  void AddRandomNode() {
    const int32_t source = Pick();
    if (rng_() % 3 == 0 && Deepest(source) + 1 < kSamples) {
      AddRegister(source);
    } else {
      AddAdder(NodeKind::kAdder, 1 + static_cast<int>(rng_() % 3));
    }
  }

  void AddRegister(int32_t source) {
    const GraphNode& from = graph.nodes[static_cast<size_t>(source)];
    GraphNode reg;
    reg.kind = NodeKind::kRegister;
    reg.role = NodeRole::kPartialSum;
    reg.source = source;
    reg.words = 1;
    reg.sample = from.sample >= 0 ? from.sample + 1 : -1;
    Dense d(kSamples, 0);
    const Dense& s = dense[static_cast<size_t>(source)];
    std::copy(s.begin(), s.end() - 1, d.begin() + 1);
    Append(std::move(reg), std::move(d));
  }

  void AddAdder(NodeKind kind, int term_cnt) {
    std::vector<GraphTerm> terms;
    Dense d(kSamples, 0);
    for (int i = 0; i < term_cnt; ++i) {
      const GraphTerm term{Pick(), static_cast<uint8_t>(rng_() % 4), rng_() % 3 == 0};
      terms.push_back(term);
      const Dense& s = dense[static_cast<size_t>(term.source)];
      for (size_t t = 0; t < d.size(); ++t) d[t] += ScaledMult(s[t], term.shift, term.subtracted);
    }
    Append(AdderNode(kind, NodeRole::kStructural, 0, std::move(terms)), std::move(d));
  }

  void AddOutput() {
    AddAdder(NodeKind::kOutput, 3);
    const Dense& out = dense.back();
    for (const uint64_t m : out) graph.coefs.push_back(static_cast<int64_t>(m));
  }

  std::mt19937 rng_;
};

SparseMults NonzeroOf(const Dense& d) {
  SparseMults mults;
  for (size_t t = 0; t < d.size(); ++t) {
    if (d[t] != 0) mults.emplace_back(static_cast<int32_t>(t), d[t]);
  }
  return mults;
}

MultTotals TotalsOf(const Dense& d) {
  MultTotals totals;
  for (const uint64_t m : d) totals.Add(m);
  return totals;
}

// Shared pieces, merged where they meet, give every sum exactly the multipliers and totals that
// forming it sample by sample gives.
TEST(SampleMults, SharedPiecesHoldEverySumsMultipliers) {
  const InputWord word = ReduceInputRange(-128, 127);
  int shared = 0;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    const RandomGraph random(seed);
    const AdderCounts counts = CountAdders(random.graph, word, {SumRules::kExact, false, nullptr});
    const auto mults_of = [&](int32_t sum) -> const SampleMults& {
      return counts.sums[static_cast<size_t>(sum)].mults;
    };
    for (size_t i = 0; i < random.graph.nodes.size(); ++i) {
      const GraphNode& node = random.graph.nodes[i];
      if (node.sum < 0) continue;
      SCOPED_TRACE(testing::Message() << "seed " << seed << ", node " << i);
      const SampleMults& m = counts.Of(node).mults;
      SparseMults expanded = ExpandMults(m, mults_of);
      std::sort(expanded.begin(), expanded.end());
      EXPECT_EQ(expanded, NonzeroOf(random.dense[i]));
      EXPECT_TRUE(m.totals == TotalsOf(random.dense[i]));
      shared += m.pieces.empty() ? 0 : 1;
    }
  }
  EXPECT_GT(shared, 100);  // the graphs do exercise shared pieces
}

}  // namespace
}  // namespace ventaric
