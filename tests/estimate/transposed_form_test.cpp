// The transposed form: its multiplier block, its chain, and that it counts what the netlist
// builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "block/block_methods.h"
#include "estimate/estimate_trace.h"
#include "model/estimate_error.h"
#include "netlist/build_netlist.h"
#include "netlist/built_cells.h"
#include "report/adder_graph_dot.h"
#include "report/structure_report.h"
#include "tests/fixtures/filter_params.h"
#include "tests/fixtures/literature_filters.h"
#include "tests/fixtures/random_filters.h"

namespace ventaric {
namespace {

const BlockChoice kCse = BlockChoiceOf(BlockMethod::kCse);

using testing::Params;

std::vector<std::string> Names(const StructureReport& report) {
  std::vector<std::string> names;
  for (const AdderReport& adder : report.adders) names.push_back(adder.name);
  return names;
}

std::vector<std::string> RegisterNames(const StructureReport& report) {
  std::vector<std::string> names;
  for (const PartialSumReport& r : report.registers.partial_sums) {
    names.push_back(r.name + "(" + r.holds + ")");
  }
  return names;
}

// The block of shared subexpressions.
TEST(TransposedForm, BuildsEachDistinctProductOnceAndChainsThem) {
  struct Row {
    const char* what;
    std::vector<int64_t> coefs;
    std::vector<std::string> adders;
    std::vector<std::string> registers;
    int32_t block_adders, structural_adders, lower_bound;
  };
  const Row rows[] = {
      // 7, -14 and 28 are 7 shifted and signed: one subexpression, read four ways.
      {"equal up to sign and shift",
       {7, -14, 28, 7},
       {"s4", "z2", "z1", "out"},
       {"r3(s4)", "r2(z2)", "r1(z1)"},
       1,
       3,
       1},
      // A zero tap inside adds a register and no adder; powers of two need no product.
      {"zeros and powers of two",
       {3, 0, 0, -4},
       {"p0", "out"},
       {"r3(x)", "r2(r3)", "r1(r2)"},
       1,
       1,
       1},
      {"one tap", {5}, {"p0", "out"}, {}, 1, 0, 1},
      {"no tap", {0, 0}, {"out"}, {}, 0, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const EstimateTrace trace =
        TraceEstimate(Params(row.coefs, -128, 127), FilterForm::kTransposed, kCse);
    const StructureReport report = MakeStructureReport(trace);
    EXPECT_EQ(Names(report), row.adders);
    EXPECT_EQ(RegisterNames(report), row.registers);
    EXPECT_EQ(report.block_adders, row.block_adders);
    EXPECT_EQ(report.structural_adders, row.structural_adders);
    EXPECT_EQ(report.block_lower_bound, row.lower_bound);
  }
}

// The dot graph draws the chain: every register a box, fed by the word it delays.
TEST(TransposedForm, DrawsTheChainOfRegisters) {
  const EstimateTrace trace =
      TraceEstimate(Params({7, -14, 28, 0, 3}, -128, 127), FilterForm::kTransposed, kCse);
  const std::string dot = AdderGraphDot(MakeStructureReport(trace));
  for (const char* line :
       {"  r4 [shape=box, label=\"r4\"];\n", "  p4 -> r4 [label=\"z^-1\", style=bold];\n",
        "  r4 -> r3 [label=\"z^-1\", style=bold];\n",
        "  s5 -> z1 [label=\"- <<1\", style=dashed];\n", "  r1 -> out [label=\"+\"];\n"}) {
    EXPECT_NE(dot.find(line), std::string::npos) << line << dot;
  }
}

// The literature filters on `lo`..`hi` and 300 random filters.
std::vector<FilterParams> LiteratureAndRandomFilters(int64_t lo, int64_t hi, uint64_t seed) {
  std::vector<FilterParams> filters;
  for (const std::vector<int64_t>& coefs : testing::LiteratureFilters()) {
    filters.push_back(Params(coefs, lo, hi));
  }
  testing::RandomFilters random(seed);
  for (int k = 0; k < 300; ++k) filters.push_back(random.Next());
  return filters;
}

// Its counts are those of the circuit: on the literature filters and random ones (offsets,
// additive terms, DC gains, decimation), the netlist builds exactly the cells it counts, and
// the output's multiplier of every input sample is that tap's coefficient.
TEST(TransposedForm, CountsWhatTheNetlistBuilds) {
  const std::vector<FilterParams> filters = LiteratureAndRandomFilters(-32768, 32767, 41);
  for (const BlockMethod method :
       {BlockMethod::kDepth, BlockMethod::kCse, BlockMethod::kAdders, BlockMethod::kCells}) {
    SCOPED_TRACE(BlockMethodName(method));
    int built = 0;
    for (const FilterParams& params : filters) {
      EstimateTrace trace;
      try {
        trace = TraceEstimate(params, FilterForm::kTransposed, BlockChoiceOf(method));
      } catch (const SumTooWide&) {
        continue;
      }
      ASSERT_FALSE(trace.counts.wrapped);
      const Netlist netlist = BuildNetlist(trace);
      ASSERT_EQ(BuiltCounts(netlist), trace.counts.tallies.area_cnt) << testing::Describe(params);
      std::vector<int64_t> mults(trace.graph.coefs.size(), 0);
      for (const auto& [sample, m] : trace.counts.OutputMults()) {
        mults[static_cast<size_t>(sample)] = static_cast<int64_t>(m);
      }
      EXPECT_EQ(mults, trace.graph.coefs);
      ++built;
    }
    EXPECT_GT(built, 380);
  }
}

// The node whose word tap k's product reads: the first term of its chain adder, or what the
// register of the last tap holds.
int32_t ProductSource(const AdderGraph& graph, size_t k) {
  const size_t last = graph.coefs.size() - 1;
  const std::string name = k == 0 ? "out" : (k == last ? "r" : "z") + std::to_string(k);
  for (const GraphNode& node : graph.nodes) {
    if (NodeName(node) != name) continue;
    return k == last && k > 0 ? node.source : node.terms.front().source;
  }
  return -1;  // a zero tap inside, whose partial sum passes on unchanged
}

uint64_t OddMagnitude(int64_t c) {
  const auto u = static_cast<uint64_t>(c);
  const uint64_t magnitude = c < 0 ? 0 - u : u;
  return magnitude >> std::countr_zero(magnitude);
}

// Taps equal up to sign and a power of two read one adder: mostly the extraction makes their
// digits one subexpression; where it does not (the long digit string of the last filter, taps 0
// and 30), the first one's product is shared.
TEST(TransposedForm, TapsEqualUpToSignAndShiftReadOneAdder) {
  std::vector<FilterParams> filters = LiteratureAndRandomFilters(-128, 127, 43);
  filters.push_back(Params({11, 22, 5, 5, 5, 5, -44, 13, 26, -52, 7, 7 << 20}, -8, 7));
  filters.push_back(Params({169238126745411756,
                            41000,
                            -44019,
                            46684,
                            0,
                            0,
                            16320,
                            0,
                            -28656,
                            21772,
                            0,
                            0,
                            0,
                            0,
                            -17380,
                            53618,
                            -17380,
                            0,
                            0,
                            0,
                            0,
                            21772,
                            -28656,
                            0,
                            16320,
                            0,
                            0,
                            46684,
                            -44019,
                            41000,
                            169238126745411756},
                           0, 0, 8063269, 4));
  int pairs = 0;
  for (const FilterParams& params : filters) {
    EstimateTrace trace;
    try {
      trace = TraceEstimate(params, FilterForm::kTransposedFullRate);
    } catch (const SumTooWide&) {
      continue;
    }
    const AdderGraph& graph = trace.graph;
    std::map<uint64_t, int32_t> source_of;
    for (size_t k = 0; k < graph.coefs.size(); ++k) {
      if (graph.coefs[k] == 0 || OddMagnitude(graph.coefs[k]) == 1) continue;
      const int32_t source = ProductSource(graph, k);
      const auto [it, first] = source_of.emplace(OddMagnitude(graph.coefs[k]), source);
      if (first) continue;
      ++pairs;
      EXPECT_EQ(source, it->second) << "tap " << k << " of " << testing::Describe(params);
    }
  }
  EXPECT_GT(pairs, 1000);
}

// Without decimation every cell works once per output; with decimation d the full-rate form's
// chain works at the input rate, d times per output, and the registers load every input sample.
TEST(TransposedForm, WeighsEveryCellByTheDecimation) {
  const std::vector<int64_t> coefs = {3, 0, -25, 0, 150, 256, 150, 0, -25, 0, 3};
  const Tallies once =
      TraceEstimate(Params(coefs, -128, 127, 0, 1), FilterForm::kTransposedFullRate).counts.tallies;
  const Tallies thrice =
      TraceEstimate(Params(coefs, -128, 127, 0, 3), FilterForm::kTransposedFullRate).counts.tallies;
  EXPECT_EQ(thrice.area_cnt, once.area_cnt);
  for (size_t kind = 0; kind < 4; ++kind) {
    EXPECT_EQ(thrice.power_cnt[kind], 3 * once.area_cnt[kind]) << kind;
  }
}

TEST(TransposedForm, RefusesAPartialSumBeyond62Bits) {
  const FilterParams wide = Params({int64_t{1} << 40, 3, int64_t{1} << 40}, 0, (1 << 22) - 1);
  EXPECT_THROW(TraceEstimate(wide, FilterForm::kTransposed), SumTooWide);
  EXPECT_NO_THROW(TraceEstimate(wide, FilterForm::kDirect));
}

// Every partial sum shares the multipliers of the one before it, so a long chain costs what its
// nodes cost: 65 536 taps of 1 on a 1-bit input are counted, and every partial-sum register
// z_k (k from 1) holds the n - k ones after it, bit_width(n - k) flip-flops.
TEST(TransposedForm, CountsALongChainRegisterByRegister) {
  constexpr int32_t kTaps = 65536;
  const EstimateTrace trace =
      TraceEstimate(Params(std::vector<int64_t>(kTaps, 1), 0, 1), FilterForm::kTransposed);
  int32_t ff = 0;
  for (uint32_t m = 1; m < kTaps; ++m) ff += static_cast<int32_t>(std::bit_width(m));
  EXPECT_EQ(trace.counts.tallies.area_cnt[kFf], ff);
  EXPECT_EQ(trace.counts.output().width, 17);
}

// Every cell of the full-rate transposed form works decim times per output sample: a weighted
// count is cells x decim, exactly, or the estimate is refused. The direct form keeps its counts
// modulo 2^32.
TEST(TransposedForm, RefusesAWeightedCountBeyondTheSigned32BitRange) {
  const std::vector<int64_t> coefs = {3, 0, -25, 0, 150, 256, 150, 0, -25, 0, 3};
  const CellCounts cells = TraceEstimate(Params(coefs, -128, 127), FilterForm::kTransposedFullRate)
                               .counts.tallies.area_cnt;
  const int64_t most = *std::max_element(cells.begin(), cells.end());
  const int64_t fits = INT32_MAX / most;  // the largest decimation every weighted count takes
  struct Row {
    int64_t decim;
    bool refused;
  };
  const Row rows[] = {
      {fits, false},
      {fits + 1, true},
      {1000000000, true},
      {int64_t{1} << 32, true},
      {int64_t{1} << 62, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.decim);
    const FilterParams params = Params(coefs, -128, 127, 0, row.decim);
    if (row.refused) {
      EXPECT_THROW(TraceEstimate(params, FilterForm::kTransposedFullRate), WeightsTooLarge);
      EXPECT_NO_THROW(TraceEstimate(params, FilterForm::kDirect));
      continue;
    }
    const Tallies tallies = TraceEstimate(params, FilterForm::kTransposedFullRate).counts.tallies;
    for (size_t kind = 0; kind < 4; ++kind) {
      EXPECT_EQ(tallies.power_cnt[kind], cells[kind] * row.decim) << kind;
    }
  }
}

// With decimation d the transposed form is a polyphase decimator: d sub-filters, each with a
// block of its own phase's coefficients, work once per output on their phase's sample; only
// the d - 1 words of the newest samples (and the input inverter) work every sample.
TEST(TransposedForm, DecimatesWithASubFilterPerPhase) {
  const std::vector<int64_t> coefs = {3, 0, -25, 0, 150, 256, 150, 0, -25, 0, 3, 7, 9};
  for (const int64_t d : {2, 3, 4, 8}) {
    SCOPED_TRACE(d);
    const EstimateTrace trace =
        TraceEstimate(Params(coefs, -128, 127, 0, d), FilterForm::kTransposed);
    const AdderGraph& graph = trace.graph;
    EXPECT_EQ(graph.phases, d);
    std::map<int32_t, std::set<int64_t>> multiples;  // by the phase register a block reads
    int32_t words_at_input_rate = 0;
    for (const GraphNode& node : graph.nodes) {
      if (node.kind == NodeKind::kRegister && node.rate == NodeRate::kSample) ++words_at_input_rate;
      if (node.kind == NodeKind::kInput || node.rate == NodeRate::kSample) continue;
      if (node.role == NodeRole::kProduct) {
        const GraphNode* source = &node;  // down the block to the word it multiplies
        while (graph.IsAdder(*source)) {
          source = &graph.nodes[static_cast<size_t>(source->terms.front().source)];
        }
        multiples[source->role == NodeRole::kDelayLine ? source->label : -1].insert(*node.multiple);
      }
    }
    EXPECT_EQ(words_at_input_rate, d - 1);
    for (const auto& [phase, formed] : multiples) {
      ASSERT_GE(phase, 0) << "a product that reads no phase register";
      std::set<int64_t> odd;
      for (size_t t = static_cast<size_t>(phase); t < coefs.size(); t += static_cast<size_t>(d)) {
        if (coefs[t] != 0 && OddMagnitude(coefs[t]) > 1)
          odd.insert(static_cast<int64_t>(OddMagnitude(coefs[t])));
      }
      for (const int64_t m : formed)
        EXPECT_TRUE(odd.count(m) != 0) << "phase " << phase << " forms " << m;
    }
    const Tallies& t = trace.counts.tallies;
    EXPECT_EQ(t.power_cnt[kHa], t.area_cnt[kHa]);
    EXPECT_EQ(t.power_cnt[kFa], t.area_cnt[kFa]);
    EXPECT_EQ(t.power_cnt[kInv], t.area_cnt[kInv] + (d - 1));  // the input inverter
    EXPECT_EQ(t.power_cnt[kFf], t.area_cnt[kFf] + (d - 1) * (d - 1) * graph.word_width);
  }
}

}  // namespace
}  // namespace ventaric
