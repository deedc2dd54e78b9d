/*
 * Checks the netlist builder, its error-value variant and the Verilog text made from a netlist
 * against fixed expectations, in process and without running any outside tool. The usual path is
 * parameters to TraceEstimate, the trace to BuildNetlist, and the netlist to a counting or writing
 * function whose result is compared with a table row. The trace stays at hand after building,
 * because the comparison of built with estimated cells and the header text both read it. Tests
 * share only constant coefficients and a helper that lists registers, so they can run in any
 * order. Table rows are checked with EXPECT and print their parameters or header, so one wrong row
 * does not hide the others.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "estimate/estimate_trace.h"
#include "netlist/build_bound.h"
#include "netlist/build_netlist.h"
#include "netlist/built_cells.h"
#include "netlist/netlist_error.h"
#include "netlist/verilog_header.h"
#include "netlist/verilog_writer.h"
#include "tests/fixtures/filter_params.h"

namespace ventaric {
namespace {

// Eleven symmetric taps, four of them zero. The zero taps still hold delayed samples, so they take
// registers although they add nothing to the sum.
const std::vector<int64_t> kDefaultCoefs = {3, 0, -25, 0, 150, 256, 150, 0, -25, 0, 3};

using testing::Describe;
using testing::Params;

TEST(BuildNetlist, BuildsTheEstimatedCellsWhereTheCountingIsACircuit) {
  // Counts are listed as inverters, half adders, full adders, flip-flops.
  struct Row {
    FilterParams params;
    CellCounts cells;
  };
  // The first two rows differ only in decimation and so only in flip-flops. With a 1-bit input,
  // decimation 1 needs tap1 to tap10, which is 10; decimation 2 needs dec1 and tap0 to tap10,
  // which is 12.
  const Row rows[] = {
      {Params(kDefaultCoefs, 0, 1, 0, 2, -0.5), {11, 11, 13, 12}},
      {Params(kDefaultCoefs, 0, 1, 0, 1, -0.5), {11, 11, 13, 10}},
      {Params({3}, 0, 255), {0, 2, 6, 0}},
      {Params({-1}, 0, 255), {10, 7, 0, 0}},
      {Params({7}, 0, 255), {12, 3, 7, 0}},
      {Params({1}, -128, 127), {2, 0, 0, 0}},
      {Params({1, 2, 1}, 0, 255), {0, 2, 14, 16}},
      {Params({5, 5}, 0, 255), {0, 4, 13, 8}},
  };
  for (const Row& row : rows) {
    const EstimateTrace trace = TraceEstimate(row.params);
    const Netlist netlist = BuildNetlist(trace);
    // The built and the estimated counts are each held to the same literal row, so a change that
    // moves both together still fails. The empty difference text then shows that the comparison
    // has nothing to explain.
    EXPECT_EQ(BuiltCounts(netlist), row.cells) << Describe(row.params);
    EXPECT_EQ(trace.counts.tallies.area_cnt, row.cells) << Describe(row.params);
    EXPECT_EQ(BuiltDifference(netlist, trace), "") << Describe(row.params);
  }
}

// Cases where the counting's constants are not a circuit's; the simulation tests show that
// these built netlists compute the filter.
TEST(BuildNetlist, KeepsTheConstantsExactWhereTheCountingLosesThem) {
  struct Row {
    FilterParams params;
    CellCounts estimated;
    CellCounts built;
  };
  // Only adder cells and inverters differ within a row; the flip-flops agree. In the last row x -
  // 1 for x in 0..1 gives -1 or 0, which in one signed bit is 1 or 0: the inverse of x. The
  // circuit therefore needs one inverter where the estimate counts none.
  const Row rows[] = {
      {Params({-11, -11}, 0, 255), {22, 10, 23, 8}, {22, 9, 23, 8}},
      {Params({13}, 3, 4), {4, 3, 1, 0}, {5, 3, 1, 0}},
      {Params({-7, 7}, 1, 2), {4, 1, 1, 2}, {6, 2, 1, 2}},
      {Params({7, 28, -7}, 0, 127), {24, 10, 20, 14}, {25, 9, 21, 14}},
      {Params({1}, 0, 1, -1), {0, 0, 0, 0}, {1, 0, 0, 0}},
  };
  for (const Row& row : rows) {
    const EstimateTrace trace = TraceEstimate(row.params);
    const Netlist netlist = BuildNetlist(trace);
    EXPECT_EQ(trace.counts.tallies.area_cnt, row.estimated) << Describe(row.params);
    EXPECT_EQ(BuiltCounts(netlist), row.built) << Describe(row.params);
    // The text is the same for every row because the difference sits in the final adder, called
    // "out" here.
    EXPECT_EQ(BuiltDifference(netlist, trace),
              "exact constants of subtracted and signed sums change adder out")
        << Describe(row.params);
  }
}

// Here the difference arises in an inner adder, so the text has to carry that adder's name, s4,
// and not "out".
TEST(BuildNetlist, NamesTheSubexpressionWhoseCellsDiffer) {
  const EstimateTrace trace = TraceEstimate(Params({-25, -13, 13}, 0, 5));
  const Netlist netlist = BuildNetlist(trace);
  EXPECT_EQ(BuiltDifference(netlist, trace),
            "exact constants of subtracted and signed sums change adder s4");
}

// Register words of the built circuit: name, width, loaded at the output rate or every clock.
std::vector<std::string> RegisterWords(const Netlist& netlist) {
  std::vector<std::string> words;
  for (const Word& word : netlist.words) {
    // A word with drivers is the result of adders or wiring; the words without drivers are the
    // ones held in flip-flops.
    if (!word.drivers.empty()) continue;
    // The first flip-flop found for the word gives the load rate reported for all its bits.
    const auto flop = std::find_if(netlist.flops.begin(), netlist.flops.end(), [&](const Flop& f) {
      return netlist.words[static_cast<size_t>(f.word)].name == word.name;
    });
    words.push_back(word.name + "/" + std::to_string(word.width) +
                    (flop->output_rate ? "/out" : "/in"));
  }
  return words;
}

TEST(BuildNetlist, BuildsTheDelayLineAndThePolyphaseDecimator) {
  struct Row {
    FilterParams params;
    std::vector<std::string> words;
    std::string reason;
  };
  // Without decimation tap0 is the input itself and gets no register. With decimation every tap is
  // a register loaded at the output rate, fed by words that shift at the input rate. Of those,
  // min(decimation, taps) - 1 are built: 5 taps by 3 give dec1 and dec2, while 2 taps by 4 give
  // dec1 alone, which is why that row expects a reason. An input fixed at 5 carries no
  // information, so nothing is stored.
  const Row rows[] = {
      {Params({1, 2, 3}, 0, 15), {"tap1/4/in", "tap2/4/in"}, ""},
      {Params({1, 2, 3}, 0, 15, 0, 2), {"dec1/4/in", "tap0/4/out", "tap1/4/out", "tap2/4/out"}, ""},
      {Params({1, 2, 3, 4, 5}, -8, 7, 0, 3),
       {"dec1/4/in", "dec2/4/in", "tap0/4/out", "tap1/4/out", "tap2/4/out", "tap3/4/out",
        "tap4/4/out"},
       ""},
      {Params({5, -3}, 0, 15, 0, 4),
       {"dec1/4/in", "tap0/4/out", "tap1/4/out"},
       "decimator words that no tap reads are not built"},
      {Params({1, 2, 3}, 5, 5, 0, 2), {}, ""},
  };
  for (const Row& row : rows) {
    const EstimateTrace trace = TraceEstimate(row.params);
    const Netlist netlist = BuildNetlist(trace);
    EXPECT_EQ(RegisterWords(netlist), row.words) << Describe(row.params);
    EXPECT_EQ(BuiltDifference(netlist, trace), row.reason) << Describe(row.params);
  }
}

TEST(BuildNetlist, SizesThePortsForTheWholeRange) {
  struct Row {
    FilterParams params;
    uint8_t input_width;
    bool input_signed;
    size_t output_width;
    bool output_signed;
  };
  // Widths follow the extreme values, and a port is signed only if its range goes below zero. For
  // example 3 x 255 = 765 needs 10 unsigned bits, -5 needs 4 signed bits, and -255..0 needs 9
  // signed bits. A constant zero output still gets one bit, so no port is empty.
  const Row rows[] = {
      {Params({1}, -128, 127), 8, true, 8, true}, {Params({3}, 0, 255), 8, false, 10, false},
      {Params({1}, -5, -1), 4, true, 4, true},    {Params({1}, 5, 5), 3, false, 3, false},
      {Params({1}, 16, 31), 5, false, 5, false},  {Params({1}, 0, 1, -1), 1, false, 1, true},
      {Params({-1}, 0, 255), 8, false, 9, true},  {Params({0}, -1, 0), 1, true, 1, false},
  };
  for (const Row& row : rows) {
    const Netlist netlist = BuildNetlist(TraceEstimate(row.params));
    EXPECT_EQ(netlist.input_width, row.input_width) << Describe(row.params);
    EXPECT_EQ(netlist.input_signed, row.input_signed) << Describe(row.params);
    EXPECT_EQ(netlist.output.size(), row.output_width) << Describe(row.params);
    EXPECT_EQ(netlist.output_signed, row.output_signed) << Describe(row.params);
  }
}

TEST(BuildNetlist, TiesTheConstantUpperOutputBitsOff) {
  // 1 x (16..31) = 16 + a 4-bit word: bit 4 of the output is the constant 1.
  const Netlist netlist = BuildNetlist(TraceEstimate(Params({1}, 16, 31)));
  // This must stop the test on failure, since the lines below index bits up to 4.
  ASSERT_EQ(netlist.output.size(), 5U);
  EXPECT_EQ(netlist.output[4], kOneNet);
  // The low four bits are wired straight from the input, with no cell between.
  for (size_t b = 0; b < 4; ++b)
    EXPECT_EQ(netlist.nets[static_cast<size_t>(netlist.output[b])].kind, NetKind::kInputBit);
}

// The bound is taken before anything is built: it must count the register words the builder
// makes (with decimation beyond the taps, only those that taps read).
TEST(BuildNetlist, CountsTheCellsItWouldBuildAndRefusesTooManyBeforeBuilding) {
  // With five taps these decimations fall below, at and above the tap count. At 9 the builder
  // makes four decimator words and five taps, 9 x 8 = 72 flip-flops, although eight decimator
  // words would fill the whole period.
  for (const int64_t decim : {1, 2, 3, 5, 9}) {
    for (const auto& [lo, hi] : {std::pair<int64_t, int64_t>{0, 255}, {-128, 127}}) {
      const FilterParams params = Params({3, 5, 7, 9, 11}, lo, hi, 0, decim, 0);
      SCOPED_TRACE(Describe(params));
      const EstimateTrace trace = TraceEstimate(params);
      const CellCounts built = BuiltCounts(BuildNetlist(trace));
      const CellCounts& estimated = trace.counts.tallies.area_cnt;
      // The adders are bounded by their estimated cells, the registers by the built ones.
      const auto adders = static_cast<uint64_t>(estimated[kInv] + estimated[kHa] + estimated[kFa]);
      EXPECT_EQ(CellsToBuild(trace), adders + static_cast<uint64_t>(built[kFf]));
    }
  }
  // The 65535 registers of 16 bits come to 1048560 flip-flops, just 16 under the limit of 1048576,
  // so it is the adders that take the total over it.
  const std::vector<int64_t> ones(65536, 1);  // 16 flip-flops a tap
  const EstimateTrace large = TraceEstimate(Params(ones, -32768, 32767, 0, 1, 0));
  int64_t cells = 0;  // without decimation the estimate counts the registers that are built
  for (const int32_t count : large.counts.tallies.area_cnt) cells += count;
  // A plain try block is used because the message is checked as well as the type. ADD_FAILURE is
  // needed for the case where nothing is thrown, which would otherwise pass silently.
  try {
    BuildNetlist(large);
    ADD_FAILURE() << "the netlist was built";
  } catch (const NetlistTooLarge& e) {
    EXPECT_EQ(std::string(e.what()),
              "Filter too large to build: " + std::to_string(cells) + " cells, more than 1048576");
  }
}

// A maximum of 2^62 needs 63 bits even with a coefficient of 1. In the second case the input has
// only 8 bits, but 2^60 x 255 needs 68, so it is the sum that is refused and not the port.
TEST(BuildNetlist, RefusesASumWiderThan62Bits) {
  EXPECT_THROW(BuildNetlist(TraceEstimate(Params({1}, 0, int64_t{1} << 62))), NetlistTooWide);
  EXPECT_THROW(BuildNetlist(TraceEstimate(Params({int64_t{1} << 60, 7}, 0, 255))), NetlistTooWide);
}

// The callers that show a refusal rather than stop take it as an error value.
TEST(TryBuildNetlist, GivesTheNetlistOrWhyItIsNotBuilt) {
  const EstimateTrace trace = TraceEstimate(Params({3, 5, 7}, 0, 255));
  const Expected<Netlist> built = TryBuildNetlist(trace);
  ASSERT_TRUE(built.has_value());
  // The two entry points are compared by cell counts, not net by net.
  EXPECT_EQ(BuiltCounts(*built), BuiltCounts(BuildNetlist(trace)));

  // The same filter makes BuildNetlist throw; here the refusal has to come back as a value, with
  // no exception leaving the call.
  const Expected<Netlist> wide = TryBuildNetlist(TraceEstimate(Params({1}, 0, int64_t{1} << 62)));
  ASSERT_FALSE(wide.has_value());
  EXPECT_EQ(wide.error(),
            (Error{"", std::nullopt, "Filter too wide to build: a sum needs more than 62 bits"}));
}

// The header says in words which outputs are kept; the clock line of each form and decimation.
TEST(VerilogHeader, SaysWhichOutputsAreKeptInWords) {
  struct Row {
    FilterForm form;
    int64_t decim;
    std::string clock_line;
  };
  // Direct and transposed forms share their text at each decimation. The full-rate form has no ce
  // to describe: its output changes every input cycle, and the reader of y has to pick the kept
  // ones.
  const Row rows[] = {
      {FilterForm::kDirect, 1, "// clk: sample clock; y follows x combinationally.\n"},
      {FilterForm::kDirect, 3,
       "// clk: input sample clock. ce: high once every 3 cycles, in the cycle whose sample is "
       "the newest of an output sample; the taps load then, and y shows that output from the "
       "next cycle on.\n"},
      {FilterForm::kTransposed, 1, "// clk: sample clock; y follows x combinationally.\n"},
      {FilterForm::kTransposed, 3,
       "// clk: input sample clock. ce: high once every 3 cycles, in the cycle whose sample is "
       "the newest of an output sample; the taps load then, and y shows that output from the "
       "next cycle on.\n"},
      {FilterForm::kTransposedFullRate, 2,
       "// clk: input sample clock; y follows x combinationally. One output in 2 is kept: the "
       "one of the cycle whose sample is the newest of an output sample.\n"},
      {FilterForm::kTransposedFullRate, 3,
       "// clk: input sample clock; y follows x combinationally. One output in 3 is kept: the "
       "one of the cycle whose sample is the newest of an output sample.\n"},
  };
  for (const Row& row : rows) {
    const EstimateTrace trace = TraceEstimate(Params(kDefaultCoefs, 0, 1, 0, row.decim), row.form);
    const std::string header = VerilogHeader(BuildNetlist(trace), trace, {});
    // The line is searched for anywhere in the header, so the other header lines may change
    // without breaking this test.
    EXPECT_NE(header.find(row.clock_line), std::string::npos) << header;
  }
}

// The header says what y holds: the full sum, or its top bits and how they are rounded; the
// port is that many bits.
TEST(VerilogHeader, SaysHowTheOutputIsCut) {
  // The full sum has 10 bits. Asking for 0 bits or for all 10 cuts nothing, so the text then names
  // no rounding even though one is set; asking for 7 drops 10 - 7 = 3 low bits, and 6 drops 4.
  const struct {
    uint8_t bits;
    Rounding rounding;
    std::string text;
    size_t port;
  } rows[] = {
      {0, Rounding::kRound, "y = sum of c x + additive term + DC term in full precision.\n", 10},
      {10, Rounding::kRound, "y = sum of c x + additive term + DC term in full precision.\n", 10},
      {7, Rounding::kTruncate,
       "y = sum of c x + additive term + DC term with its 3 low bits dropped, truncated.\n", 7},
      {6, Rounding::kRound,
       "y = sum of c x + additive term + DC term with its 4 low bits dropped, rounded to the "
       "nearest, a half up.\n",
       6},
      {6, Rounding::kConvergent,
       "y = sum of c x + additive term + DC term with its 4 low bits dropped, rounded to the "
       "nearest, a half to even.\n",
       6},
  };
  for (const auto& row : rows) {
    FilterParams params = Params(kDefaultCoefs, 0, 1, 0, 2, -0.5);
    params.output_bits = row.bits;
    params.rounding = row.rounding;
    const EstimateTrace trace = TraceEstimate(params, FilterForm::kTransposed);
    const Netlist netlist = BuildNetlist(trace);
    const std::string header = VerilogHeader(netlist, trace, {});
    EXPECT_NE(header.find(row.text), std::string::npos) << header;
    EXPECT_EQ(netlist.output.size(), row.port) << header;
  }
}

TEST(VerilogFilter, NamesEveryCellAfterItsAdderAndColumn) {
  const Netlist netlist = BuildNetlist(TraceEstimate(Params(kDefaultCoefs, 0, 1, 0, 2, -0.5)));
  std::ostringstream module;
  WriteVerilogFilter(netlist, {}, module);
  const std::string text = module.str();
  // The samples cover each kind of cell. dec1 loads on every clock, so its flip-flop takes x
  // directly, while tap2 goes through a multiplexer that feeds back its own value unless ce is
  // high. It loads tap0 and not tap1, because at decimation 2 consecutive outputs lie two samples
  // apart. s11 adds the two taps of coefficient 150, and s12_n the two of -25 before inverters
  // negate that sum. The last line shows a column that needs no cell: its bit is just the carry of
  // the column below.
  const std::string lines[] = {
      "module fir (\n  input clk,\n  input ce,\n  input [0:0] x,\n  output signed [9:0] y\n);",
      "  FF dec1_b0 (.clk(clk), .d(x[0]), .q(dec1[0]));",
      "  MUX tap2_b0_en (.a(tap2[0]), .b(tap0[0]), .s(ce), .y(tap2_b0_en_y));",
      "  FF tap2_b0 (.clk(clk), .d(tap2_b0_en_y), .q(tap2[0]));",
      "  HA s11_c0_ha0 (.a(tap6[0]), .b(tap4[0]), .s(s11_c0_ha0_s), .c(s11_c0_ha0_c));",
      "  HA s12_n_c0_ha0 (.a(tap8[0]), .b(tap2[0]), .s(s12_n_c0_ha0_s), .c(s12_n_c0_ha0_c));",
      "  INV s12_c1_inv0 (.a(s12_n_c0_ha0_c), .y(s12_c1_inv0_y));",
      "  FA s13_c4_fa0 (.a(s11[1]), .b(s12[1]), .ci(s13_c3_ha0_c), .s(s13_c4_fa0_s), "
      ".c(s13_c4_fa0_c));",
      "  assign s13[1] = s13_c0_ha0_c;",
  };
  for (const std::string& line : lines) {
    // The added newline makes the match reach the end of the line, so extra text after an expected
    // line fails.
    EXPECT_NE(text.find(line + "\n"), std::string::npos) << line;
  }
  // "endmodule" and its newline are 10 characters, so nothing may follow the module.
  EXPECT_EQ(text.substr(text.size() - 10), "endmodule\n");
}

}  // namespace
}  // namespace ventaric
