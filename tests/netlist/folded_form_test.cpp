// The folded form: which filters it takes, the graph it makes, and cells counted as built.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "estimate/coef_symmetry.h"
#include "estimate/estimate_trace.h"
#include "model/estimate_error.h"
#include "netlist/build_netlist.h"
#include "netlist/built_cells.h"
#include "tests/fixtures/filter_params.h"
#include "tests/fixtures/literature_filters.h"

namespace ventaric {
namespace {

using testing::Describe;
using testing::Params;

TEST(CheckSymmetry, TellsTheSenseOrTheFirstPairThatBreaksIt) {
  const struct {
    std::vector<int64_t> coefs;
    Symmetry symmetry;
    std::string fault;
  } rows[] = {
      {{}, Symmetry::kSymmetric, ""},
      {{-7}, Symmetry::kSymmetric, ""},
      {{3, 5, 3}, Symmetry::kSymmetric, ""},
      {{3, -5, -5, 3}, Symmetry::kSymmetric, ""},
      {{3, 5, 0, -5, -3}, Symmetry::kAntisymmetric, ""},
      {{-2, 2}, Symmetry::kAntisymmetric, ""},
      {{3, 5, 4}, Symmetry::kNone, "taps 0 and 2 are 3 and 4"},
      {{3, 5, 6, -5, 3},
       Symmetry::kNone,
       "taps 1 and 3 are 5 and -5, not equal as taps 0 and 4 are"},
      {{3, 5, 5, -3},
       Symmetry::kNone,
       "taps 1 and 2 are 5 and 5, not opposite as taps 0 and 3 are"},
      {{3, 5, 1, -5, -3},
       Symmetry::kNone,
       "tap 2 is 1, not 0 as the middle of an antisymmetric filter"},
  };
  for (const auto& row : rows) {
    const SymmetryCheck check = CheckSymmetry(row.coefs);
    EXPECT_EQ(check.symmetry, row.symmetry) << ::testing::PrintToString(row.coefs);
    EXPECT_EQ(check.fault, row.fault);
  }
}

TEST(FoldedForm, RefusesAFilterThatIsNotSymmetric) {
  try {
    TraceEstimate(Params({0, 3, 5, 4, 0}, 0, 255), FilterForm::kFolded);
    ADD_FAILURE() << "estimated";
  } catch (const NotSymmetric& e) {  // the taps are those of the trimmed filter
    EXPECT_EQ(std::string(e.what()),
              "Filter not symmetric, as the folded form needs: taps 0 and 2 are 3 and 4");
  }
}

// One pre-adder a pair with a nonzero coefficient, reading taps t and T-1-t (subtracting the
// second when antisymmetric), and no product that reads a tap of the second half.
TEST(FoldedForm, PreAddsEveryPairThatHasACoefficient) {
  const struct {
    std::vector<int64_t> coefs;
    std::vector<std::string> pre_adders;
  } rows[] = {
      {{3, 0, 5, 9, 5, 0, 3}, {"f0 = tap0 + tap6", "f2 = tap2 + tap4"}},
      {{7, -28, 28, -7}, {"f0 = tap0 - tap3", "f1 = tap1 - tap2"}},
      {{-13}, {}},
  };
  for (const auto& row : rows) {
    const AdderGraph graph =
        TraceEstimate(Params(row.coefs, -128, 127, 0, 1, 0), FilterForm::kFolded).graph;
    std::vector<std::string> pre_adders;
    const auto tap_cnt = static_cast<int32_t>(row.coefs.size());
    for (const GraphNode& node : graph.nodes) {
      if (node.role == NodeRole::kPreAdder) {
        const GraphNode& a = graph.nodes[static_cast<size_t>(node.terms[0].source)];
        const GraphNode& b = graph.nodes[static_cast<size_t>(node.terms[1].source)];
        pre_adders.push_back(NodeName(node) + " = tap" + std::to_string(a.tap) +
                             (node.terms[1].subtracted ? " - tap" : " + tap") +
                             std::to_string(b.tap));
        continue;
      }
      if (!graph.IsAdder(node)) continue;
      for (const GraphTerm& term : node.terms) {
        EXPECT_LT(graph.nodes[static_cast<size_t>(term.source)].tap, (tap_cnt + 1) / 2)
            << NodeName(node);
      }
    }
    EXPECT_EQ(pre_adders, row.pre_adders);
  }
}

// The folded form is counted as it is built, with and without decimation, on small filters and
// on the symmetric filters of the literature.
TEST(FoldedForm, CountsTheCellsItBuilds) {
  std::vector<FilterParams> cases = {
      Params({3, 0, -25, 0, 150, 256, 150, 0, -25, 0, 3}, 0, 1, 0, 2, -0.5),
      Params({3, -5, 13, 13, -5, 3}, -128, 127, 0, 1, 0),
      Params({7, -28, 0, 28, -7}, 0, 255, 300, 1, 0),
      Params({1, 6, 15, 20, 15, 6, 1}, -32, 31, 0, 3, 0),
      Params({-13}, 3, 4, 0, 1, 0),
  };
  for (const std::vector<int64_t>& c : testing::LiteratureFilters()) {
    if (std::equal(c.begin(), c.end(), c.rbegin()))
      cases.push_back(Params(c, -32768, 32767, 0, 1, 0));
  }
  ASSERT_GT(cases.size(), 40U);
  for (const FilterParams& params : cases) {
    const EstimateTrace trace = TraceEstimate(params, FilterForm::kFolded);
    EXPECT_EQ(BuiltCounts(BuildNetlist(trace)), trace.counts.tallies.area_cnt) << Describe(params);
  }
}

}  // namespace
}  // namespace ventaric
