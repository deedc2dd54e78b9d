/*
 * Runs the command line through RunWith with cell libraries on disk and checks what a run returns
 * and prints. A typical test takes the text of a small library, edits it where the case needs it,
 * writes it with the fixture's helper and passes the path to --liberty; only the preset test
 * relies on an installed library. The expected areas, leakages and cell counts are worked out by
 * hand from the library's cell figures, so changing those figures or the default filter moves
 * them. Refused runs are expected to end with status 2 and to write their reason to the error
 * output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "liberty/liberty_file.h"
#include "tests/fixtures/cli_run.h"
#include "tests/fixtures/temp_dir_test.h"
#include "tests/liberty/mini_library.h"
#include "tests/liberty/timed_library.h"

namespace ventaric {
namespace {

using testing::RunWith;

// Writes its libraries under dir_, which the base fixture provides, so that --liberty is given a
// real path.
class LibertyCliTest : public testing::TempDirTest {
 protected:
  // The temporary stream is destroyed at the end of its statement, which flushes and closes the
  // file before the path is returned, so a run never reads a half-written library. The file name
  // is fixed: a second call in one test overwrites the first library, and both paths are the same.
  std::string Library(const std::string& text) {
    const std::string path = (dir_ / "cells.lib").string();
    std::ofstream(path) << text;
    return path;
  }
};

// The default filter: INV 11, HA 11, FA 13, FF 12 cells; with the mini library's areas 2, 10,
// 20, 40 the area is (22 + 110 + 260 + 480) * 1.5 squm.
TEST_F(LibertyCliTest, FillsTheCellFiguresAndSaysWhichCellsItChose) {
  const auto run = RunWith({"--liberty", Library(testing::MiniLibrary())});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // The sum is 872, times 1.5 gives 1308 squm, and 1 sqmm is 1e6 squm, hence 0.001308.
  EXPECT_NE(run.out.find("area      0.001308 sqmm\n"), std::string::npos) << run.out;
  // No --activity is given, so the 0.5 shown here is the default.
  EXPECT_NE(run.out.find("cells     INV INVA, HA HA1, FA FA1, FF DFF1 (mini, activity 0.5)\n"),
            std::string::npos)
      << run.out;
  // 11 * 0.001 + 11 * 0.002 + 13 * 0.003 + 12 * 0.004 = 0.12 uW.
  EXPECT_NE(run.out.find("leakage   0.12 uW; INV 0.001 HA 0.002 FA 0.003 FF 0.004 uW per cell\n"),
            std::string::npos)
      << run.out;
}

TEST_F(LibertyCliTest, ExplicitCellOptionsWinOverTheLibrary) {
  // Only the full adder's 20 gives way to 60, so 13 * 60 = 780 replaces 260 in the sum; the other
  // three areas still come from the library.
  const auto run = RunWith({"--liberty", Library(testing::MiniLibrary()), "--fa-area", "60"});
  ASSERT_EQ(run.status, 0) << run.err;
  // (22 + 110 + 780 + 480) * 1.5 squm.
  EXPECT_NE(run.out.find("area      0.002088 sqmm\n"), std::string::npos) << run.out;
}

TEST_F(LibertyCliTest, ReportsTheCellsInJson) {
  // The list has a place for each of INV, HA, FA and FF in that order. An empty place leaves the
  // choice to the library, so only the inverter is forced here.
  const auto run = RunWith({"--liberty", Library(testing::MiniLibrary()), "--json",
                            "--liberty-cells", "INVB,,,", "--activity", "1"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto json = nlohmann::json::parse(run.out);
  const auto& liberty = json.at("liberty");
  EXPECT_EQ(liberty.at("library"), "mini");
  EXPECT_EQ(liberty.at("activity"), 1.0);
  EXPECT_EQ(liberty.at("cells"), nlohmann::json({"INVB", "HA1", "FA1", "DFF1"}));
  // INVB's area is 3 where INVA's is 2, so the first entry also shows that the named cell's
  // figures are used and not those of the default choice.
  EXPECT_EQ(liberty.at("area_squm"), nlohmann::json({3.0, 10.0, 20.0, 40.0}));
  // A leakage the library does not give is null and not 0, and one such gap makes the total null
  // as well, because a sum over the other cells would pass for the whole filter's leakage.
  EXPECT_TRUE(liberty.at("leakage_uw").at(0).is_null());
  EXPECT_TRUE(liberty.at("leakage_total_uw").is_null());
}

// Every batch line is estimated with the library's figures and names its cells; a line's own
// cell key wins. (11*2 + 11*10 + 13*20 + 12*40) * 1.5 = 1308 and, with FA 60, 2088 squm.
TEST_F(LibertyCliTest, GivesEveryBatchLineTheLibrarysFigures) {
  // The second argument is the batch input, one JSON object per line; the options in the first
  // apply to both lines.
  const auto run = RunWith({"--batch", "--liberty", Library(testing::MiniLibrary())},
                           "{\"id\":1}\n{\"id\":2,\"fa_area\":60}\n");
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream lines(run.out);
  const std::string areas[] = {"0.001308", "0.002088"};
  // Results are read in input order, one line each. The key area holds text and is compared as
  // such, digits included; the cell names stay the same on the second line although its FA area is
  // overridden.
  for (const std::string& area : areas) {
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    const auto json = nlohmann::json::parse(line);
    EXPECT_EQ(json.at("area"), area);
    EXPECT_EQ(json.at("liberty").at("cells"), nlohmann::json({"INVA", "HA1", "FA1", "DFF1"}));
  }
}

TEST_F(LibertyCliTest, RefusesWhatGivesNoFiguresWithOneLine) {
  std::string no_fa = testing::MiniLibrary();
  // The 8 characters replaced are the quoted sum function of the full adder. With two inputs left
  // in it no cell adds three bits, so FA finds no match. Were the text missing from the mini
  // library, find would return npos and replace would throw, so the test cannot go on with an
  // unchanged library.
  no_fa.replace(no_fa.find("\"A^B^CI\""), 8, "\"A^B\"");
  const std::string bad_fa = Library(no_fa);
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // Several cases pair the broken library with a faulty option and expect the option's message,
  // which fixes the order: options are checked before cells are chosen. The two /proc files exist
  // but are awkward to read: mem opens and then fails on reading, while pagemap reports size 0 and
  // yields far more, so the 64 MiB limit has to count bytes read. In the last case the escape
  // character goes in raw and must come back as the four visible characters \x1b.
  const Case cases[] = {
      {{"--liberty", "/nonexistent/cells.lib"},
       "ventaric-cli: --liberty: /nonexistent/cells.lib: no such file\n"},
      {{"--liberty", bad_fa},
       "ventaric-cli: --liberty: " + bad_fa +
           ": expected a cell that is a full adder for FA, found none\n"},
      {{"--liberty", bad_fa, "--activity", "-1"},
       "ventaric-cli: --activity: \"-1\" is not a number of transitions per cycle (0 or more)\n"},
      {{"--liberty", bad_fa, "--liberty-cells", "INVA,HA1"},
       "ventaric-cli: --liberty-cells: \"INVA,HA1\" is not four cell names INV,HA,FA,FF (an "
       "empty one is chosen from the library)\n"},
      {{"--activity", "0.2"}, "ventaric-cli: --activity requires --liberty\n"},
      {{"--liberty", "/proc/self/mem"},
       "ventaric-cli: --liberty: /proc/self/mem: cannot be read\n"},
      {{"--liberty", "/proc/self/pagemap"},
       "ventaric-cli: --liberty: /proc/self/pagemap: larger than 64 MiB\n"},
      {{"--liberty", bad_fa, "--liberty-cells", "INV\x1b[2J,,,"},
       "ventaric-cli: --liberty: " + bad_fa +
           ": expected a cell \"INV\\x1b[2J\" for INV, found none of that name\n"},
  };
  for (const Case& c : cases) {
    const auto run = RunWith(c.args);
    EXPECT_EQ(run.status, 2) << c.err;
    // Comparing the whole text, not a part of it, is what proves that a single line is written;
    // the empty output shows that no estimate was printed before the refusal.
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
  }
}

// Names from a library never reach the terminal raw: the library's name is shown with its
// control characters escaped, and a cell whose name is no Verilog name is refused, quoted.
TEST_F(LibertyCliTest, KeepsTerminalControlsOfNamesOffTheTerminal) {
  std::string text = testing::MiniLibrary();
  // The count 14 is the length of the unquoted library (mini). The new name needs quotes because
  // it holds an escape sequence that sets a terminal's title, ended by the bell character.
  text.replace(text.find("library (mini)"), 14, "library (\"mini\x1b]0;x\x07\")");
  const auto run = RunWith({"--liberty", Library(text)});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("FF DFF1 (mini\\x1b]0;x\\x07, activity 0.5)\n"), std::string::npos)
      << run.out;
  // The edit is made on the already changed text, so this run has both the odd library name and
  // the odd cell name. It overwrites the file of the first run, which has finished by now.
  text.replace(text.find("cell (INVA)"), 11, "cell (\"INVA\x1b[2J\")");
  const auto refused = RunWith({"--liberty", Library(text)});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find(": cell \"INVA\\x1b[2J\" is not a Verilog name"), std::string::npos)
      << refused.err;
  // Both streams of both runs are searched for a raw escape or bell, wherever in the text it might
  // appear.
  for (const auto& output : {run.out, run.err, refused.out, refused.err}) {
    EXPECT_EQ(output.find_first_of("\x1b\x07"), std::string::npos);
  }
}

// A time unit of which no period or rate is left is refused at once: the timing line, the
// structure report and the sweep table never show a figure that is not a number.
TEST_F(LibertyCliTest, RefusesATimeUnitThatLeavesNoFigure) {
  // One unit lies far below 1 fs and the other far above 1 s. Both are positive, finite doubles,
  // so a test for zero or infinity on the unit itself would let them through.
  for (const char* unit : {"\"1e-300s\"", "\"1e60s\""}) {
    std::string text = testing::TimedLibrary();
    text.replace(text.find("\"1ns\""), 5, unit);
    const std::string lib = Library(text);
    // One command asks for the structure report and the other for a sweep. The same message from
    // both shows that the unit is refused when the library is read, before either report starts.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--liberty", lib, "--structure"},
          std::vector<std::string>{"--liberty", lib, "--coefs", "0.1,0.4,0.1", "--sweep-bits",
                                   "4:5"}}) {
      const auto run = RunWith(args);
      EXPECT_EQ(run.status, 2) << unit;
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, "ventaric-cli: --liberty: " + lib +
                             ":4: expected time_unit as a number and s, ns, ps ... (\"1ns\") "
                             "from 1fs to 1s\n");
    }
  }
}

// A flip-flop with clear (active low) and preset (active high), named explicitly.
constexpr const char* kFlopWithClearAndPreset = R"lib(  cell (DFFRS) {
    area : 50;
    ff (IQ, IQN) { next_state : "D"; clocked_on : "CLK"; clear : "!R"; preset : "S"; }
    pin (CLK) { direction : input; capacitance : 5; }
    pin (D) { direction : input; capacitance : 3; }
    pin (R) { direction : input; capacitance : 3; }
    pin (S) { direction : input; capacitance : 3; }
    pin (Q) { direction : output; function : "IQ";
      internal_power () { related_pin : "CLK"; power (scalar) { values ("8"); } } }
  }
  cell (MX2) {
    area : 7;
    pin (I0) { direction : input; capacitance : 2; }
    pin (I1) { direction : input; capacitance : 2; }
    pin (S) { direction : input; capacitance : 2; }
    pin (Z) { direction : output; function : "(S I1)+(!S I0)";
      internal_power () { related_pin : "S"; power (scalar) { values ("3"); } } }
  }
)lib";

TEST_F(LibertyCliTest, WritesTheNetlistWithTheLibrarysCellsAndPins) {
  const std::string verilog = (dir_ / "fir.v").string();
  // The range -4 to 3 takes a 3-bit input, so x[2] is its sign bit. The list ",,,DFFRS" names the
  // flip-flop alone; the multiplexer has no place in it and is picked from the library.
  const auto run = RunWith({"--coefs", "3,5", "--min", "-4", "--max", "3", "--gain", "0", "--decim",
                            "2", "--reset", "--verilog", verilog, "--liberty",
                            Library(testing::MiniLibrary(kFlopWithClearAndPreset)),
                            "--liberty-cells", ",,,DFFRS"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::ifstream file(verilog);
  // istreambuf_iterator keeps spaces and line breaks, which the searches below depend on. The
  // extra parentheses around the first argument stop the line from being parsed as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("// Library cells: INV INVA, HA HA1, FA FA1, FF DFFRS, MUX MX2;"),
            std::string::npos);
  EXPECT_EQ(text.find("module INV"), std::string::npos) << "no generic cell modules";
  EXPECT_NE(text.find("  INVA in_inv (.A(x[2]), .Y(in_inv_y));\n"), std::string::npos) << text;
  // The decimator's register loads every cycle, a tap's only with ce; both clear with rst.
  EXPECT_NE(text.find("  MX2 dec1_b0_rst (.I0(x[0]), .I1(1'b0), .S(rst), .Z(dec1_b0_rst_y));\n"
                      "  DFFRS dec1_b0 (.CLK(clk), .D(dec1_b0_rst_y), .Q(dec1[0]), .R(1'b1), "
                      ".S(1'b0));\n"),
            std::string::npos)
      << text;
  // S high selects I1, so with ce at 0 the tap's own output tap0[0] is fed back and the tap holds,
  // and with ce at 1 it loads x[0]. The reset multiplexer above works alike, with rst on S and
  // 1'b0 on I1. The flip-flop's R and S are tied to 1 and 0, the levels at which its clear "!R"
  // and preset "S" stay inactive.
  EXPECT_NE(text.find("  MX2 tap0_b0_en (.I0(tap0[0]), .I1(x[0]), .S(ce), .Z(tap0_b0_en_y));\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find('?'), std::string::npos) << "no behavioural enable or reset";
  // The half adder's outputs by the library's names: its S is the sum, its C the carry.
  EXPECT_TRUE(std::regex_search(
      text,
      std::regex(R"(  HA1 (\w+) \(\.A\([^()]+\), \.B\([^()]+\), \.S\(\1_s\), \.C\(\1_c\)\);)")))
      << text;
}

// A plain multiplexer that leaks 5 nW, for the control cells' figures.
constexpr const char* kLeakyMux = R"lib(  cell (MX2) {
    area : 7;
    cell_leakage_power : 5;
    pin (I0) { direction : input; capacitance : 2; }
    pin (I1) { direction : input; capacitance : 2; }
    pin (S) { direction : input; capacitance : 2; }
    pin (Z) { direction : output; function : "(S I1)+(!S I0)";
      internal_power () { related_pin : "S"; power (scalar) { values ("3"); } } }
  }
)lib";

// Coefficients 3,5 on -4..3 decimated by 2: the decimator word dec1 (3 flip-flops loading twice
// per output) and the taps tap0, tap1 (3 each, through enables). Without a reset 6 enable
// multiplexers load once per output; the reset adds one to each of the 9 flip-flops, 15 in all,
// weighted 3 * 2 + 6 * 2 = 18 loads per output: three times the power of the enables alone.
TEST_F(LibertyCliTest, PricesTheControlCellsLikeTheOtherCells) {
  const std::string library = Library(testing::MiniLibrary(kLeakyMux));
  // Runs the same filter with further options and returns the parsed JSON; the netlist goes to its
  // own file, so it does not mix with the output parsed here. The status check is an EXPECT
  // because ASSERT cannot be used in a lambda that returns a value.
  const auto figures = [&](const std::vector<std::string>& extra) {
    std::vector<std::string> args = {
        "--coefs", "3,5",     "--min", "-4",        "--max", "3",         "--gain",
        "0",       "--decim", "2",     "--liberty", library, "--verilog", (dir_ / "fir.v").string(),
        "--json"};
    args.insert(args.end(), extra.begin(), extra.end());
    const auto run = RunWith(args);
    EXPECT_EQ(run.status, 0) << run.err;
    return nlohmann::json::parse(run.out);
  };
  // Neighbouring runs differ in one thing: the second adds the reset, the third doubles the power
  // ratio. Each comparison below therefore isolates one factor.
  const auto enables = figures({"--area-ratio", "3", "--power-ratio", "1"});
  const auto reset = figures({"--area-ratio", "3", "--reset", "--power-ratio", "1"});
  const auto doubled = figures({"--area-ratio", "3", "--reset", "--power-ratio", "2"});
  // The pair counts multiplexers first, then inverters. MX2 does not invert its data, so no
  // inverter is needed.
  EXPECT_EQ(enables["liberty"]["control_cells"], nlohmann::json::parse("[6,0]"));
  EXPECT_EQ(reset["liberty"]["control_cells"], nlohmann::json::parse("[15,0]"));
  // With area 7 and ratio 3, 6 multiplexers take 126 squm and 15 take 315; at 5 nW each they leak
  // 0.03 and 0.075 uW. The totals with control must be the plain figures plus these, which shows
  // that the plain figures leave the control cells out.
  for (const auto& json : {enables, reset, doubled}) {
    const auto& liberty = json["liberty"];
    const double muxes = liberty["control_cells"][0].get<double>();
    EXPECT_DOUBLE_EQ(liberty["control_area_squm"].get<double>(), muxes * 7 * 3);
    EXPECT_DOUBLE_EQ(liberty["control_leakage_uw"].get<double>(), muxes * 0.005);
    EXPECT_DOUBLE_EQ(liberty["area_with_control_sqmm"].get<double>(),
                     json["area_sqmm"].get<double>() + muxes * 7 * 3 * 1e-6);
    EXPECT_DOUBLE_EQ(liberty["power_with_control_uw"].get<double>(),
                     json["power_uw"].get<double>() + liberty["control_power_uw"].get<double>());
    EXPECT_DOUBLE_EQ(
        liberty["leakage_with_control_uw"].get<double>(),
        liberty["leakage_total_uw"].get<double>() + liberty["control_leakage_uw"].get<double>());
  }
  const double enable_power = enables["liberty"]["control_power_uw"].get<double>();
  // Without this check a power of 0 in all three runs would satisfy both ratios below.
  EXPECT_GT(enable_power, 0.0);
  EXPECT_DOUBLE_EQ(reset["liberty"]["control_power_uw"].get<double>(), 3 * enable_power);
  // Three times for the reset's extra loads, times two for the power ratio.
  EXPECT_DOUBLE_EQ(doubled["liberty"]["control_power_uw"].get<double>(), 6 * enable_power);
}

TEST_F(LibertyCliTest, ShowsTheControlCellsFiguresInTheTable) {
  const auto run =
      RunWith({"--coefs", "3,5", "--min", "-4", "--max", "3", "--gain", "0", "--decim", "2",
               "--liberty", Library(testing::MiniLibrary(kLeakyMux)), "--area-ratio", "1"});
  ASSERT_EQ(run.status, 0) << run.err;
  // With area ratio 1 the 6 multiplexers take 6 * 7 = 42 squm and leak 6 * 0.005 = 0.03 uW. The
  // power digits are left open, so the pattern checks only their place and unit.
  EXPECT_TRUE(std::regex_search(
      run.out,
      std::regex("\ncontrol   MUX 6 MX2, INV 0 INVA: 42 squm, [0-9.]+ uW, leakage 0.03 uW\n"
                 "with ctrl area 0.00055[0-9]* sqmm, power [0-9.]+ uW, leakage [0-9.]+ "
                 "uW\n")))
      << run.out;
}

// Registers that load through an enable or reset need a multiplexer: without one in the library
// a netlist is refused with one line and the table says so; a filter with neither needs none.
TEST_F(LibertyCliTest, RefusesANetlistWithEnablesFromALibraryWithoutAMultiplexer) {
  const std::string library = Library(testing::MiniLibrary());
  const std::string verilog = (dir_ / "fir.v").string();
  struct Case {
    std::vector<std::string> args;
    bool refused;
  };
  const Case cases[] = {
      {{"--decim", "2"}, true},
      {{"--decim", "1", "--reset"}, true},
      {{"--decim", "1"}, false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--coefs", "3,5", "--min",     "-4",    "--max",     "3",
                                     "--gain",  "0",   "--liberty", library, "--verilog", verilog};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // Clears what an earlier case may have written, so that the existence checks below speak of
    // this run alone. Removing a file that is not there is no error.
    std::filesystem::remove(verilog);
    const auto run = RunWith(args);
    const std::string context = c.args[1] + (c.args.size() > 2 ? " " + c.args[2] : "");
    if (c.refused) {
      EXPECT_EQ(run.status, 2) << context;
      // rfind from position 0 matches only at the start. Together with the ending checked next it
      // leaves just the netlist's path open.
      EXPECT_EQ(run.err.rfind("ventaric-cli: --verilog: \"", 0), 0U) << run.err;
      EXPECT_TRUE(
          run.err.ends_with("\" is not written: the library has no 2-input multiplexer "
                            "for the registers' enable and reset\n"))
          << run.err;
      EXPECT_EQ(run.out, "");
      // A refusal must come before the file is created, so that no empty or partial netlist is
      // left behind.
      EXPECT_FALSE(std::filesystem::exists(verilog)) << context;
    } else {
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.out.find("control"), std::string::npos) << run.out;
      EXPECT_TRUE(std::filesystem::exists(verilog));
    }
  }
  // The same decimating filter without --verilog succeeds: the missing multiplexer stops the
  // netlist, not the estimate.
  const auto table = RunWith({"--coefs", "3,5", "--min", "-4", "--max", "3", "--gain", "0",
                              "--decim", "2", "--liberty", library});
  EXPECT_EQ(table.status, 0) << table.err;
  EXPECT_NE(table.out.find("\ncontrol   no 2-input multiplexer in the library\n"),
            std::string::npos)
      << table.out;
}

TEST_F(LibertyCliTest, NamesTheInstalledOsuLibrariesByPreset) {
  const std::string path = *LibertyPresetPath("osu018");
  // The preset's path is looked up only to skip the test where the library is absent; the run
  // itself is given the short name and has to resolve it.
  if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " is not installed";
  const auto run = RunWith({"--liberty", "osu018"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("cells     INV INVX1, HA HAX1, FA FAX1, FF DFFPOSX1 (osu018_stdcells, "
                         "activity 0.5)\n"),
            std::string::npos)
      << run.out;
}

// The timed library's cells: clock to output 0.3 ns, setup 0.2 ns. The JSON, the table, the
// structure report and the sweep table give the same critical path.
TEST_F(LibertyCliTest, GivesTheCriticalPathWhenTheLibraryHasDelays) {
  const std::string lib = Library(testing::TimedLibrary());
  const auto json_run = RunWith({"--liberty", lib, "--json"});
  ASSERT_EQ(json_run.status, 0) << json_run.err;
  // Declared by value on purpose: at() returns a reference into the parsed document, a temporary
  // that is gone after this statement.
  const auto path = nlohmann::json::parse(json_run.out).at("liberty").at("critical_path");
  EXPECT_DOUBLE_EQ(path.at("clock_to_q_ns"), 0.3);
  EXPECT_DOUBLE_EQ(path.at("setup_ns"), 0.2);
  const double adders = path.at("adders_ns");
  const double period = path.at("period_ns");
  EXPECT_GT(adders, 0.0);
  // Clock to output and setup add up to 0.5 ns; the adders make up the rest of the period. A
  // period in ns turns into MHz as 1000 / period, so 2 ns would give 500.
  EXPECT_NEAR(period, 0.5 + adders, 1e-9);
  EXPECT_NEAR(path.at("max_rate_mhz").get<double>(), 1000.0 / period, 1e-9);
  EXPECT_GT(path.at("cell_depth").get<int>(), 0);

  const auto run = RunWith({"--liberty", lib, "--structure"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::ostringstream period_text;
  // Three decimals, as the report prints them, so that the JSON's period can be looked for in the
  // table.
  period_text << std::fixed << std::setprecision(3) << period;
  // The group opened in the first literal closes in the last and captures all that follows the
  // label. The structure report must then repeat that text character for character.
  const std::regex timing("\ntiming    (" + period_text.str() +
                          R"( ns = clock to output 0\.300 \+ adders [0-9.]+ \+ setup 0\.200 )"
                          R"(\(cell depth [0-9]+\), at most [0-9.]+ MHz)\n)");
  // The match refers into run.out and does not copy it, so it can be used only while that string
  // lives.
  std::smatch match;
  ASSERT_TRUE(std::regex_search(run.out, match, timing)) << run.out;
  EXPECT_NE(run.out.find("\nCritical path " + match[1].str() + "\n"), std::string::npos) << run.out;

  const auto sweep = RunWith({"--liberty", lib, "--coefs", "0.1,0.4,0.1", "--sweep-bits", "4:5"});
  ASSERT_EQ(sweep.status, 0) << sweep.err;
  EXPECT_NE(sweep.out.find("power/uW  period/ns  fmax/MHz\n"), std::string::npos) << sweep.out;
}

TEST_F(LibertyCliTest, GivesNoCriticalPathWithoutDelays) {
  // The runs repeat the options of the test above, so the library without delays is the only
  // difference.
  const std::string lib = Library(testing::MiniLibrary());
  const auto json_run = RunWith({"--liberty", lib, "--json"});
  ASSERT_EQ(json_run.status, 0) << json_run.err;
  // The key is still present, with null as its value; at() would throw if it were left out.
  EXPECT_TRUE(nlohmann::json::parse(json_run.out).at("liberty").at("critical_path").is_null());
  const auto run = RunWith({"--liberty", lib, "--structure"});
  EXPECT_EQ(run.out.find("timing"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("Critical path"), std::string::npos) << run.out;
  const auto sweep = RunWith({"--liberty", lib, "--coefs", "0.1,0.4,0.1", "--sweep-bits", "4:5"});
  EXPECT_EQ(sweep.out.find("fmax"), std::string::npos) << sweep.out;
}

}  // namespace
}  // namespace ventaric
