// Builds netlists of many filters, simulates them with iverilog against the filter output
// computed from the parameters, and counts their cells with yosys.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "block/block_methods.h"
#include "block/block_values.h"
#include "estimate/coef_symmetry.h"
#include "estimate/estimate_trace.h"
#include "estimate/form_table.h"
#include "filter_reference.h"
#include "hdl_batch.h"
#include "liberty/liberty_file.h"
#include "model/estimate_error.h"
#include "tests/fixtures/filter_params.h"
#include "tests/fixtures/hand_graph.h"
#include "tests/fixtures/literature_filters.h"

namespace ventaric {
namespace {

using testing::Describe;
using testing::Params;

// Checks every tool report of a batch: no mismatch, no warning, yosys's counts equal the
// builder's. Returns how many filters were built with counts other than the estimate's.
int ExpectBatchPasses(const std::vector<HdlCase>& cases, unsigned seed,
                      const HdlLibrary* library = nullptr) {
  const HdlBatchResult result = RunHdlBatch(cases, seed, library);
  EXPECT_EQ(result.error, "");
  EXPECT_GT(result.checked, 0);
  EXPECT_TRUE(result.mismatches.empty())
      << result.mismatches.size() << " mismatches, first: " << result.mismatches.front();
  EXPECT_EQ(result.iverilog_warnings, "");
  EXPECT_EQ(result.yosys_warnings, "");
  EXPECT_TRUE(result.behavioural.empty())
      << "behavioural enable or reset in " << result.behavioural.front();
  int differ = 0;
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string module = "f" + std::to_string(i);
    // Yosys sees the control inverters as the library's INV cells.
    const ControlCounts& control = result.built_control.at(module);
    CellCounts built = result.built.at(module);
    if (library != nullptr) built[kInv] += control[kControlInv];
    EXPECT_EQ(result.stat.at(module), built) << cases[i].name << ": " << Describe(cases[i].params);
    EXPECT_EQ(result.stat_muxes.at(module), control[kMux]) << cases[i].name;
    // The estimate counts no output register, nor its control cells.
    if (!cases[i].options.register_output) {
      EXPECT_EQ(result.estimated_control.at(module), control) << cases[i].name;
    }
    if (result.built.at(module) != result.estimated.at(module)) ++differ;
  }
  std::cout << cases.size() << " filters, " << result.checked << " output samples checked, "
            << result.mismatches.size() << " mismatches; built counts differ from the estimate "
            << "for " << differ << " filters\n";
  return differ;
}

// Whether the folded form takes the filter: its taps are symmetric or antisymmetric.
bool Foldable(const FilterParams& params) {
  return CheckSymmetry(TrimZeros(params.coefs)).symmetry != Symmetry::kNone;
}

// Every filter in each of `forms` (the folded one takes the foldable ones), a batch per form;
// the forms other than the direct one build what they count.
void ExpectEveryFormPasses(const std::vector<HdlCase>& filters,
                           std::initializer_list<FilterForm> forms, unsigned seed) {
  for (const FilterForm form : forms) {
    std::vector<HdlCase> cases;
    for (HdlCase c : filters) {
      if (form == FilterForm::kFolded && !Foldable(c.params)) continue;
      c.form = form;
      cases.push_back(std::move(c));
    }
    SCOPED_TRACE(FormName(form));
    const int differ = ExpectBatchPasses(cases, seed);
    if (form != FilterForm::kDirect) {
      EXPECT_EQ(differ, 0);  // counted as built
    }
  }
}

constexpr const char* kOsu018Models = "/usr/share/qflow/tech/osu018/osu018_stdcells.v";

// The OSU 0.18 um library's cells and their Verilog models, when they are installed.
std::optional<HdlLibrary> Osu018Library() {
  if (!std::filesystem::exists(kOsu018Models)) return std::nullopt;
  const auto figures = LibertyCellFigures("osu018", {});
  EXPECT_TRUE(figures.has_value()) << LibertyErrorText(figures.error());
  if (!figures) return std::nullopt;
  return HdlLibrary{MappingOf(figures.value()), MuxMappingOf(figures.value()), kOsu018Models};
}

const std::vector<int64_t> kDefault = {3, 0, -25, 0, 150, 256, 150, 0, -25, 0, 3};

std::vector<HdlCase> DefaultAndSmallestCases() {
  return {
      {"default", Params(kDefault, 0, 1, 0, 2, -0.5)},
      {"default, decimation 1", Params(kDefault, 0, 1, 0, 1, -0.5)},
      {"default, 8-bit signed", Params(kDefault, -128, 127)},
      {"-11,-11", Params({-11, -11}, 0, 255)},
      {"13 on 3..4", Params({13}, 3, 4)},
      {"-7,7 on 1..2", Params({-7, 7}, 1, 2)},
      {"7,28,-7", Params({7, 28, -7}, 0, 127)},
      {"1 on 0..1 minus 1", Params({1}, 0, 1, -1)},
      {"1 on 0..1 plus 1", Params({1}, 0, 1, 1)},
      {"-1", Params({-1}, 0, 255)},
      {"-3 on 0..1", Params({-3}, 0, 1)},
      {"1 signed", Params({1}, -128, 127)},
      {"constant input", Params({1, 2, 3}, 5, 5, 7, 3, 0.5)},
      {"no tap", Params({0, 0}, -128, 127, 9)},
      {"leading zeros", Params({0, 0, 3, 0, 5, 0}, -5, -1, 0, 2)},
      {"more decimation than taps", Params({5, -3}, 0, 15, 0, 4)},
      {"3 << 40", Params({3LL << 40}, 0, 255)},
      {"a subexpression with an exact constant", Params({-25, -13, 13}, 0, 5)},
      {"registered output", Params(kDefault, -128, 127), {true}},
      {"reset, decimation 3", Params(kDefault, -128, 127, 0, 3), {}, true},
      {"reset and registered output", Params({-25, -13, 13}, 0, 5, 0, 2), {true}, true},
      {"no tap, reset and registered output", Params({0, 0}, -128, 127, 9), {true}, true},
  };
}

TEST(NetlistSimulation, DefaultAndSmallestCasesComputeTheFilter) {
  ExpectBatchPasses(DefaultAndSmallestCases(), 1);
}

std::vector<HdlCase> Transposed(std::vector<HdlCase> cases) {
  for (HdlCase& c : cases) c.form = FilterForm::kTransposed;
  return cases;
}

// The transposed form counts the circuit itself: its estimate is what is built.
TEST(NetlistSimulation, TransposedFormComputesTheFilterWithTheEstimatedCells) {
  std::vector<HdlCase> cases = DefaultAndSmallestCases();
  cases.push_back({"equal products up to sign and shift", Params({7, -14, 28, 7, 5, -10}, -8, 7)});
  cases.push_back({"zeros inside", Params({3, 0, 0, 5, 0, -9}, 0, 15, 0, 3)});
  EXPECT_EQ(ExpectBatchPasses(Transposed(cases), 4), 2);  // the two registered outputs
}

// Symmetric and antisymmetric filters of odd and even length, a zero pair inside, decimation,
// reset and a registered output, then the symmetric literature filters of up to 64 taps.
std::vector<HdlCase> FoldedCases() {
  std::vector<HdlCase> cases = {
      {"default", Params(kDefault, 0, 1, 0, 2, -0.5)},
      {"default, 8-bit signed", Params(kDefault, -128, 127, 0, 1)},
      {"symmetric even", Params({3, -5, 13, 13, -5, 3}, -128, 127, 0, 1)},
      {"antisymmetric odd", Params({7, -28, 0, 28, -7}, 0, 255, 0, 1)},
      {"antisymmetric even", Params({-11, 9, 22, -22, -9, 11}, -100, 27, 300, 1)},
      {"a zero pair inside", Params({5, 0, 9, 0, 5}, 0, 15, 0, 1)},
      {"one tap", Params({-13}, 3, 4, 0, 1)},
      {"leading zeros", Params({0, 0, 3, 0, 5, 0, 3}, -5, -1, 0, 2)},
      {"decimation 3", Params({1, 6, 15, 20, 15, 6, 1}, -32, 31, 0, 3)},
      {"more decimation than taps", Params({5, -5}, 0, 15, 0, 4)},
      {"reset, decimation 2", Params({3, -5, 13, 13, -5, 3}, -128, 127, 0, 2), {}, true},
      {"reset, antisymmetric", Params({7, -28, 0, 28, -7}, 0, 255, 0, 1), {}, true},
      {"registered output", Params({3, -5, 13, 13, -5, 3}, -128, 127, 0, 1), {true}},
  };
  const auto filters = testing::LiteratureFilters();
  for (size_t i = 0; i < filters.size(); ++i) {
    const std::vector<int64_t>& c = filters[i];
    if (c.size() > 64 || !std::equal(c.begin(), c.end(), c.rbegin()) || i % 3 != 0) continue;
    cases.push_back({"literature filter " + std::to_string(i), Params(c, -32768, 32767, 0, 1)});
  }
  for (HdlCase& c : cases) c.form = FilterForm::kFolded;
  return cases;
}

// The folded form counts the circuit itself: its estimate is what is built.
TEST(NetlistSimulation, FoldedFormComputesTheFilterWithTheEstimatedCells) {
  // Only the registered output, which the estimate does not count.
  EXPECT_EQ(ExpectBatchPasses(FoldedCases(), 6), 1);
}

TEST(NetlistSimulation, FoldedFormOfLibraryCellsComputesTheFilter) {
  const std::optional<HdlLibrary> library = Osu018Library();
  if (!library) GTEST_SKIP() << kOsu018Models << " is not installed";
  std::vector<HdlCase> cases = FoldedCases();
  cases.resize(13);  // the literature filters add nothing that the generic cells do not show
  ExpectBatchPasses(cases, 7, &*library);
}

// Decimators of 2, 3, 4 and 8 on odd and even tap counts, with reset: the polyphase transposed
// form, its full-rate variant and the folded form build what they count; the direct form
// computes the filter too.
TEST(NetlistSimulation, DecimatorsOfEveryFormComputeTheFilter) {
  const auto literature = testing::LiteratureFilters();
  std::vector<HdlCase> filters;
  for (const int64_t d : {2, 3, 4, 8}) {
    const std::string by = ", decimation " + std::to_string(d);
    filters.push_back({"odd" + by, Params(kDefault, -128, 127, 0, d)});
    filters.push_back({"even" + by, Params({7, -3, 12, 12, -3, 7}, 0, 255, 3, d)});
    filters.push_back({"literature" + by, Params(literature[20], -2048, 2047, 0, d), {}, d == 3});
  }
  filters.push_back({"reset, decimation 4", Params({5, -9, 0, 9, -5}, -8, 7, 0, 4), {}, true});
  ExpectEveryFormPasses(filters,
                        {FilterForm::kTransposed, FilterForm::kTransposedFullRate,
                         FilterForm::kDirect, FilterForm::kFolded},
                        8);
}

// Interpolators by 2, 3 and 4 on odd and even tap counts, symmetric and antisymmetric, with
// reset and with rounded outputs: every form's output, taken in turn from the commutator at the
// output clock, is the filter on the input upsampled with zeros; the transposed and folded forms
// build what they count.
TEST(NetlistSimulation, InterpolatorsOfEveryFormComputeTheUpsampledFilter) {
  const auto literature = testing::LiteratureFilters();
  std::vector<HdlCase> filters;
  for (const int64_t l : {2, 3, 4}) {
    const std::string by = ", interpolation " + std::to_string(l);
    filters.push_back({"odd" + by, Params(kDefault, -128, 127)});
    filters.push_back({"even" + by, Params({7, -3, 12, 12, -3, 7}, 0, 255, 3)});
    filters.push_back({"antisymmetric, reset" + by, Params({5, -9, 0, 9, -5}, -8, 7), {}, true});
    filters.push_back({"literature" + by, Params(literature[20], -2048, 2047), {}, l == 3});
    filters.push_back({"rounded" + by, Params(literature[3], 0, 4095, 5)});
    filters.back().params.output_bits = 10;
    filters.back().params.rounding = l == 2 ? Rounding::kRound : Rounding::kConvergent;
    filters.push_back({"unclearable range, reset" + by, Params({3, 1, 4, 1, 3}, -5, 9), {}, true});
    for (size_t i = filters.size() - 6; i < filters.size(); ++i) filters[i].params.interp = l;
  }
  filters.push_back({"more phases than taps", Params({3, -2, 5}, -8, 7)});
  filters.back().params.interp = 4;
  // The largest output, 255, rounds up past the top of 4 bits: the commutator keeps 5.
  filters.push_back({"rounded past the top", Params({255, 1}, 0, 1)});
  filters.back().params.interp = 2;
  filters.back().params.output_bits = 4;
  filters.back().params.rounding = Rounding::kRound;
  ExpectEveryFormPasses(filters,
                        {FilterForm::kDirect, FilterForm::kTransposed, FilterForm::kFolded}, 12);
  // The commutator's multiplexers and the enables of the library's cells.
  const std::optional<HdlLibrary> library = Osu018Library();
  if (!library) GTEST_SKIP() << kOsu018Models << " is not installed";
  std::vector<HdlCase> cases;
  for (size_t i = 0; i < filters.size(); i += 4) {
    HdlCase c = filters[i];
    c.form = i % 8 == 0 ? FilterForm::kTransposed : FilterForm::kDirect;
    cases.push_back(std::move(c));
  }
  ExpectBatchPasses(cases, 13, &*library);
}

// A graph written by hand, with no plan behind it, is built and computes its filter.
TEST(NetlistSimulation, AHandWrittenGraphComputesTheFilter) {
  HdlCase hand{"hand-written transposed graph", Params({3, 5, 13, 5, 3}, -128, 127)};
  hand.graph = testing::HandGraph().graph();
  HdlCase reset = hand;
  reset.reset = true;
  HdlCase late{"hand-written graph, output one cycle late", Params({3, 5, 13, 5, 3}, -128, 127)};
  late.graph = testing::HandGraph(1).graph();
  EXPECT_EQ(ExpectBatchPasses({hand, reset, late}, 5), 0);  // the estimate is what is built
}

Pipelining EveryLevels(int32_t levels) {
  Pipelining pipelining;
  pipelining.levels = levels;
  return pipelining;
}

// Pipelined at several depths, with decimation and with reset, every form computes its filter
// as many cycles later as its latency says; the transposed form builds what it counts.
TEST(NetlistSimulation, PipelinedFormsComputeTheFilterAtTheirLatency) {
  const auto literature = testing::LiteratureFilters();
  const std::vector<HdlCase> filters = {
      {"default, 8-bit signed", Params(kDefault, -128, 127)},
      {"default, decimation 3", Params(kDefault, -128, 127, 0, 3)},
      {"reset", Params(kDefault, -128, 127), {}, true},
      {"reset, decimation 2", Params({-25, -13, 13, 7}, 0, 15, 0, 2), {}, true},
      {"registered output", Params({7, 28, -7}, 0, 127), {true}},
      {"literature filter, unsigned", Params(literature[3], 0, 4095, 5)},
      {"literature filter, signed", Params(literature[20], -2048, 2047)},
      {"antisymmetric, odd, decimation 2", Params({5, -9, 0, 9, -5}, -128, 127, 0, 2)},
      {"symmetric, even, reset", Params({3, 11, 11, 3}, 0, 255), {}, true},
  };
  for (const FilterForm form :
       {FilterForm::kDirect, FilterForm::kTransposed, FilterForm::kFolded}) {
    std::vector<HdlCase> cases;
    for (const int32_t levels : {1, 2, 3}) {
      for (HdlCase c : filters) {
        if (form == FilterForm::kFolded && !Foldable(c.params)) continue;
        c.name += ", every " + std::to_string(levels) + " levels";
        c.form = form;
        c.pipelining = EveryLevels(levels);
        cases.push_back(std::move(c));
      }
    }
    const int differ = ExpectBatchPasses(cases, 7);
    // The forms counted as built differ only by the registered outputs.
    if (form == FilterForm::kTransposed) {
      EXPECT_EQ(differ, 3);
    }
    if (form == FilterForm::kFolded) {
      EXPECT_EQ(differ, 0);
    }
  }
}

// Cut to fewer output bits, each rounding in every form, decimated and pipelined too, every
// output is the reference's rounded output; the forms counted as built build what they count,
// the rounding constant's cells and the tie's gates included.
TEST(NetlistSimulation, RoundedOutputsMatchTheReferenceInEveryForm) {
  const auto literature = testing::LiteratureFilters();
  struct Filter {
    const char* name;
    FilterParams params;
    uint8_t bits;
  };
  const std::vector<Filter> filters = {
      {"default, 8-bit signed", Params(kDefault, -128, 127), 9},
      {"default, one bit dropped", Params(kDefault, -128, 127), 17},
      {"unsigned, decimation 2", Params(kDefault, 0, 255, 0, 2), 6},
      {"odd, decimation 3", Params({5, -9, 21, -9, 5}, -8, 7, 0, 3), 4},
      {"even, decimation 4", Params({3, 11, 11, 3}, 0, 255, 7, 4), 5},
      {"literature filter, signed", Params(literature[20], -2048, 2047), 12},
      {"literature filter, unsigned, decimation 8", Params(literature[3], 0, 4095, 5, 8), 10},
  };
  for (const FilterForm form :
       {FilterForm::kDirect, FilterForm::kTransposed, FilterForm::kFolded}) {
    std::vector<HdlCase> cases;
    for (const Rounding rounding : {Rounding::kTruncate, Rounding::kRound, Rounding::kConvergent}) {
      for (const Filter& f : filters) {
        if (form == FilterForm::kFolded && !Foldable(f.params)) continue;
        for (const int32_t levels : {0, 2}) {
          HdlCase c{f.name, f.params};
          c.name += ", rounding " + std::to_string(static_cast<int>(rounding)) + ", every " +
                    std::to_string(levels) + " levels";
          c.params.output_bits = f.bits;
          c.params.rounding = rounding;
          c.form = form;
          c.pipelining = EveryLevels(levels);
          cases.push_back(std::move(c));
        }
      }
    }
    const int differ = ExpectBatchPasses(cases, 11);
    if (form != FilterForm::kDirect) {
      EXPECT_EQ(differ, 0);
    }
  }
}

// The same filters built from the OSU 0.18 um library's cells and simulated with its Verilog
// models: the cells' pins are wired as the library names them, and a register's enable and
// reset reach the library flip-flop's D.
// Pruned partial-sum registers in the transposed form at decimation 1, 2 and 3 and in the
// full-rate form decimated, each rounding: every output matches the pruned chain's, and yosys
// counts what the estimate counts.
TEST(NetlistSimulation, PrunedPartialSumsMatchTheReference) {
  const std::vector<int64_t> even = {-7, 19, -45, 121, 403, 403, 121, -45, 19, -7};
  // A filter long enough for chains of three taps or more at decimation 8.
  const auto literature = testing::LiteratureFilters();
  const std::vector<int64_t> long_filter = *std::find_if(
      literature.begin(), literature.end(), [](const auto& coefs) { return coefs.size() >= 40; });
  const struct {
    std::vector<int64_t> coefs;
    int64_t lo;
    int64_t hi;
    int64_t add;
    int64_t decim;
    FilterForm form;
  } filters[] = {
      {kDefault, -2048, 2047, 0, 1, FilterForm::kTransposed},
      {even, -2048, 2047, 5, 2, FilterForm::kTransposed},
      {kDefault, -2048, 2047, 0, 3, FilterForm::kTransposed},
      {even, 0, 4095, -3, 1, FilterForm::kTransposed},
      {even, -2048, 2047, 0, 3, FilterForm::kTransposedFullRate},
      {{-25, -13, 13, 99, -7}, -100, 900, 0, 1, FilterForm::kTransposed},
      {even, 0, 4095, 0, 4, FilterForm::kTransposed},
      {long_filter, -2048, 2047, 1, 8, FilterForm::kTransposed},
  };
  std::vector<HdlCase> cases;
  for (const auto& f : filters) {
    for (const Rounding rounding : {Rounding::kTruncate, Rounding::kRound, Rounding::kConvergent}) {
      HdlCase c{"pruned " + std::to_string(cases.size()),
                Params(f.coefs, f.lo, f.hi, f.add, f.decim)};
      c.params.output_bits = 10;
      c.params.rounding = rounding;
      c.params.prune_lsb = rounding == Rounding::kTruncate ? 1.5 : 1.0;
      c.form = f.form;
      const EstimateTrace trace = TraceEstimate(c.params, c.form);
      const bool pruned = std::any_of(trace.graph.nodes.begin(), trace.graph.nodes.end(),
                                      [](const GraphNode& node) { return node.pruned > 0; });
      EXPECT_TRUE(pruned) << c.name;
      cases.push_back(std::move(c));
    }
  }
  // Interpolators by 2, 3 and 4: each phase's chain is pruned within the bound on its own.
  for (const int64_t l : {2, 3, 4}) {
    for (const Rounding rounding : {Rounding::kTruncate, Rounding::kRound, Rounding::kConvergent}) {
      HdlCase c{"pruned interpolator " + std::to_string(cases.size()),
                Params(l == 3 ? even : long_filter, -2048, 2047, l == 2 ? 7 : 0)};
      c.params.interp = l;
      c.params.output_bits = 10;
      c.params.rounding = rounding;
      c.params.prune_lsb = rounding == Rounding::kTruncate ? 1.5 : 1.0;
      c.form = FilterForm::kTransposed;
      c.reset = l == 4;
      cases.push_back(std::move(c));
    }
  }
  // The least output, -32768, truncated past the bottom of 8 bits once pruned: the commutator
  // keeps one bit more.
  HdlCase past{"pruned past the bottom", Params({4, 4, 8, 8, 4, 4}, -2048, 2047)};
  past.params.interp = 2;
  past.params.output_bits = 8;
  past.params.prune_lsb = 1.5;
  past.form = FilterForm::kTransposed;
  cases.push_back(std::move(past));
  EXPECT_EQ(ExpectBatchPasses(cases, 29), 0);
}

TEST(NetlistSimulation, LibraryCellsComputeTheFilter) {
  const std::optional<HdlLibrary> library = Osu018Library();
  if (!library) GTEST_SKIP() << kOsu018Models << " is not installed";
  ExpectBatchPasses(DefaultAndSmallestCases(), 1, &*library);
}

TEST(NetlistSimulation, LiteratureFiltersComputeTheFilter) {
  const auto filters = testing::LiteratureFilters();
  ASSERT_EQ(filters.size(), 115U);
  const std::pair<int64_t, int64_t> ranges[] = {{-128, 127}, {0, 255},      {-32768, 32767},
                                                {0, 65535},  {-2048, 2047}, {0, 1023}};
  std::vector<HdlCase> cases;
  // Every fifth filter of up to 64 taps, with a range that turns with it.
  size_t small = 0;
  for (size_t i = 0; i < filters.size(); ++i) {
    if (filters[i].size() > 64 || small++ % 5 != 0) continue;
    const auto [lo, hi] = ranges[cases.size() % std::size(ranges)];
    cases.push_back({"literature filter " + std::to_string(i), Params(filters[i], lo, hi)});
  }
  ExpectBatchPasses(cases, 2);
  EXPECT_EQ(ExpectBatchPasses(Transposed(cases), 5), 0);
}

// A random filter of 1 to 40 taps with a narrow, offset, all-negative, signed or wide
// unsigned input range, an additive term, a DC gain and decimation 1 to 4.
FilterParams RandomFilter(std::mt19937_64& rng) {
  const auto pick = [&](int64_t lo, int64_t hi) {
    return std::uniform_int_distribution<int64_t>(lo, hi)(rng);
  };
  const int64_t bits = pick(1, 10);
  std::vector<int64_t> coefs(static_cast<size_t>(pick(1, 40)));
  for (int64_t& c : coefs) c = pick(0, 3) == 0 ? 0 : pick(-(1LL << bits), 1LL << bits);
  if (coefs.front() == 0) coefs.front() = pick(1, 9);
  const int64_t base = pick(-300, 300);
  const std::pair<int64_t, int64_t> ranges[] = {{base, base + pick(0, 3)},
                                                {pick(1, 200), pick(200, 300)},
                                                {pick(-300, -100), pick(-99, -1)},
                                                {-pick(1, 256), pick(0, 255)},
                                                {0, (1LL << pick(1, 10)) - 1}};
  const auto [lo, hi] = ranges[pick(0, 4)];
  const double gains[] = {0, -0.5, 0.25, 1.5, static_cast<double>(pick(-1000, 1000)) / 64};
  // Picked one by one: the order in which a call's arguments are evaluated is unspecified.
  const int64_t in_min = pick(0, 1) == 0 ? lo : hi;
  const int64_t in_max = pick(0, 1) == 0 ? hi : lo;
  const int64_t add_term = pick(0, 2) == 0 ? 0 : pick(-5000, 5000);
  const double dc_gain = gains[pick(0, 4)];
  return Params(coefs, in_min, in_max, add_term, pick(1, 4), dc_gain);
}

// VENTARIC_NETLIST_RANDOM sets the number of random filters (200 by default), for sweeps.
TEST(NetlistSimulation, RandomFiltersComputeTheFilter) {
  const char* count_text = std::getenv("VENTARIC_NETLIST_RANDOM");
  const int count = count_text != nullptr ? std::atoi(count_text) : 200;
  std::mt19937_64 rng(20261216);
  // Compiling a netlist takes iverilog more than linear time in its size: batches stay small.
  constexpr size_t kBatch = 100;
  std::vector<HdlCase> cases;
  for (int i = 0; i < count; ++i) {
    cases.push_back({"random filter " + std::to_string(i), RandomFilter(rng)});
  }
  for (size_t first = 0; first < cases.size(); first += kBatch) {
    const std::vector<HdlCase> batch(
        cases.begin() + static_cast<std::ptrdiff_t>(first),
        cases.begin() + static_cast<std::ptrdiff_t>(std::min(first + kBatch, cases.size())));
    ExpectBatchPasses(batch, static_cast<unsigned>(first + 3));
    EXPECT_EQ(ExpectBatchPasses(Transposed(batch), static_cast<unsigned>(first + 7)), 0);
  }
}

// Random filters cut to a random number of output bits (those the estimate refuses left out),
// rounded each way in turn: every form computes the reference's rounded output, and the forms
// counted as built build what they count.
TEST(NetlistSimulation, RandomRoundedOutputsComputeTheFilter) {
  std::mt19937_64 rng(20270104);
  const Rounding roundings[] = {Rounding::kTruncate, Rounding::kRound, Rounding::kConvergent};
  std::vector<HdlCase> cases;
  while (cases.size() < 60) {
    FilterParams params = RandomFilter(rng);
    params.output_bits = static_cast<uint8_t>(std::uniform_int_distribution<int>(1, 24)(rng));
    params.rounding = roundings[cases.size() % 3];
    try {
      TraceEstimate(params);
    } catch (const OutputBitsOutOfRange&) {
      continue;
    }
    cases.push_back({"random rounded filter " + std::to_string(cases.size()), params});
  }
  ExpectBatchPasses(cases, 13);
  EXPECT_EQ(ExpectBatchPasses(Transposed(cases), 17), 0);
}

// Every method's block is built with the cells the estimate counts and computes the filter: one
// in 14 of the literature filters of up to 64 taps each (others per method) and 8 random
// filters; the exact search on filters of at most three odd magnitudes, where it is quick.
TEST(NetlistSimulation, EveryBlockMethodComputesTheFilter) {
  const auto filters = testing::LiteratureFilters();
  std::mt19937_64 rng(20270103);
  const BlockMethod methods[] = {BlockMethod::kCse, BlockMethod::kDepth, BlockMethod::kAdders,
                                 BlockMethod::kCells, BlockMethod::kExact};
  for (size_t m = 0; m < std::size(methods); ++m) {
    const bool exact = methods[m] == BlockMethod::kExact;
    BlockChoice block = BlockChoiceOf(methods[m]);
    block.time_limit = std::chrono::milliseconds(2000);
    const std::string by = std::string(" by ") + BlockMethodName(methods[m]);
    std::vector<HdlCase> cases;
    for (size_t i = 2 * m; i < filters.size(); i += 14) {
      if (filters[i].size() > 64 || (exact && BlockTargets(filters[i]).size() > 3)) continue;
      cases.push_back({"literature filter " + std::to_string(i) + by,
                       Params(filters[i], -2048, 2047),
                       {},
                       m % 2 == 1,
                       FilterForm::kTransposed,
                       block});
    }
    for (int k = 0; k < 8; ++k) {
      FilterParams params = RandomFilter(rng);
      if (exact && BlockTargets(params.coefs).size() > 3) continue;
      cases.push_back({"random filter " + std::to_string(k) + by,
                       std::move(params),
                       {},
                       false,
                       FilterForm::kTransposed,
                       block});
    }
    EXPECT_EQ(ExpectBatchPasses(cases, static_cast<unsigned>(11 + m)), 0) << by;
  }
}

}  // namespace
}  // namespace ventaric
