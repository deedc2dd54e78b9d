#include "liberty/cell_delays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "liberty/liberty_file.h"
#include "tests/liberty/mini_library.h"
#include "tests/liberty/timed_library.h"

namespace ventaric {
namespace {

std::optional<CellTiming> TimingOf(const std::string& text) {
  auto figures = LibertyTextFigures(text, "timed.lib", {});
  if (!figures) {
    ADD_FAILURE() << LibertyErrorText(figures.error());
    return std::nullopt;
  }
  return figures.value().timing;
}

// A scalar arc gives the mean of its rise and fall; an arc with a table over the load gives the
// later of the two at the load of one input pin (1 pF here: HA B to S has rise 9, fall 0).
TEST(CellDelays, TakesTheLaterEdgeAtOneInputPinsLoadOrTheMeanOfScalars) {
  const std::optional<CellTiming> timing = TimingOf(testing::TimedLibrary());
  ASSERT_TRUE(timing.has_value());
  struct Arc {
    CellKind kind;
    size_t pin;
    size_t out;
    double ns;
  };
  const Arc arcs[] = {
      {kInv, 0, 0, 0.2},                                      // (0.1 + 0.3) / 2
      {kHa, 0, 0, 1.5},  {kHa, 1, 0, 9.0},                    // rise at load 1
      {kHa, 0, 1, 1.0},  {kHa, 1, 1, 1.0},                    // one group, two pins
      {kFa, 0, 0, 2.0},  {kFa, 1, 0, 2.0}, {kFa, 2, 0, 2.0},  //
      {kFa, 0, 1, 2.0},  {kFa, 1, 1, 0.5}, {kFa, 2, 1, 0.5},  // A: the larger group
  };
  for (const Arc& arc : arcs) {
    EXPECT_NEAR(timing->delay_s[arc.kind][arc.pin][arc.out], arc.ns * 1e-9, 1e-21)
        << KindName(arc.kind) << " pin " << arc.pin << " output " << arc.out;
  }
  EXPECT_NEAR(timing->clock_to_q_s, 0.3e-9, 1e-21);
  EXPECT_NEAR(timing->setup_s, 0.2e-9, 1e-21);  // the hold constraint is passed over
}

// The timed library with every input pin of the adders at 3 fF but the full adder's CI at
// `carry_in`.
std::string AdderPins(const std::string& carry_in) {
  std::string text = testing::TimedLibrary();
  const std::string one = "capacitance : 1;";
  for (size_t at = text.find("cell (HA)"); (at = text.find(one, at)) < text.find("cell (DFF)");) {
    text.replace(at, one.size(), "capacitance : 3;");
  }
  const std::string carry = "pin (CI) { direction : input; capacitance : 3;";
  text.replace(text.find(carry), carry.size(),
               "pin (CI) { direction : input; capacitance : " + carry_in + ";");
  return text;
}

// The delays assume the lightest input pin of the adders (every adder pin 3 fF here, FA's CI
// `capacitance`), and an output's drive is the steepest secant of its arcs' delay from there to
// the heaviest pin: HA B to S, the later of rise 9, 2, 9 and fall 0, 4, 0 over 1, 2, 3 fF, is 4 ns
// at 2 fF and 9 at 3 (5 ns per fF), 5.5 at 2.5 (7 per fF) and at 1.5 (2.33 per fF). The library
// has no transition tables, so no slew slows the readers.
TEST(CellDelays, ReadsTheTableAtTheLightestAdderPinWithTheDriveUpToTheHeaviest) {
  const struct {
    const char* capacitance;
    double ns;
    double ns_per_ff;
  } cases[] = {{"2", 4.0, 5.0}, {"2.5", 5.5, 7.0}, {"1.5", 5.5, 3.5 / 1.5}};
  for (const auto& c : cases) {
    const std::string text = AdderPins(c.capacitance);
    const std::optional<CellTiming> timing = TimingOf(text);
    ASSERT_TRUE(timing.has_value());
    SCOPED_TRACE(c.capacitance);
    EXPECT_NEAR(timing->base_load_f, std::atof(c.capacitance) * 1e-15, 1e-27);
    EXPECT_NEAR(timing->delay_s[kHa][1][0], c.ns * 1e-9, 1e-18);
    EXPECT_NEAR(timing->drive_s_per_f[kHa][0], c.ns_per_ff * 1e6, 1e-3);
    EXPECT_EQ(timing->drive_s_per_f[kInv][0], 0.0);  // scalar arcs do not grow with the load
    EXPECT_NEAR(timing->pin_load_f[kFa][2], std::atof(c.capacitance) * 1e-15, 1e-27);
    EXPECT_NEAR(timing->pin_load_f[kHa][0], 3e-15, 1e-27);
    EXPECT_NEAR(timing->ff_load_f, 1e-15, 1e-27);
  }
}

TEST(CellDelays, NoneWithoutATimeUnitOrWithAnArcMissing) {
  EXPECT_FALSE(TimingOf(testing::MiniLibrary()).has_value());
  std::string no_setup = testing::TimedLibrary();
  // If the fixture no longer holds the searched text, find returns npos and replace throws, so the
  // edit cannot silently do nothing.
  no_setup.replace(no_setup.find("setup_rising"), 12, "setup_falling");
  EXPECT_FALSE(TimingOf(no_setup).has_value());
  std::string no_carry = testing::TimedLibrary();
  // The group names two pins at once; cutting it to B leaves the carry without an arc from CI.
  no_carry.replace(no_carry.find("\"B CI\""), 6, "\"B\"");
  EXPECT_FALSE(TimingOf(no_carry).has_value());
}

TEST(CellDelays, ReadsTheTimeUnit) {
  std::string text = testing::TimedLibrary();
  text.replace(text.find("\"1ns\""), 5, "\"10ps\"");
  const std::optional<CellTiming> timing = TimingOf(text);
  ASSERT_TRUE(timing.has_value());
  EXPECT_NEAR(timing->clock_to_q_s, 0.3 * 10e-12, 1e-24);
  text.replace(text.find("\"10ps\""), 6, "\"10 parsecs\"");
  const auto refused = LibertyTextFigures(text, "timed.lib", {});
  ASSERT_TRUE(!refused.has_value());
  EXPECT_NE(LibertyErrorText(refused.error()).find("time_unit"), std::string::npos);
}

/// The 1-based line of the first `what` in `text`.
int LineOf(const std::string& text, const std::string& what) {
  // If `what` does not occur, find returns npos, the whole text is counted and the result is its
  // last line.
  const std::string before = text.substr(0, text.find(what));
  return 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
}

// A delay below 0, a setup that would leave no clock period, a time unit that leaves no figure
// a period or a rate can show: each is refused by name.
TEST(CellDelays, RefusesImpossibleDelaysAndTimeUnits) {
  const std::string timed = testing::TimedLibrary();
  struct Row {
    std::string from;
    std::string to;
    std::string message;
  };
  const std::string unit =
      "timed.lib:4: expected time_unit as a number and s, ns, ps ... (\"1ns\") from 1fs to 1s";
  const Row rows[] = {
      {"cell_rise (scalar) { values (\"0.1\"); }", "cell_rise (scalar) { values (\"-0.1\"); }",
       "timed.lib:" + std::to_string(LineOf(timed, "cell_rise (scalar) { values (\"0.1\")")) +
           ": expected cell_rise of cell INV pin Y to be 0 or more, found -0.1"},
      {"values (\"0.1\"); } fall_constraint (scalar) { values (\"0.3\")",
       "values (\"-92\"); } fall_constraint (scalar) { values (\"-93\")",
       "timed.lib:" + std::to_string(LineOf(timed, "cell (DFF)")) +
           ": expected the setup of cell DFF (-92.5 ns) to be no more negative than its clock "
           "to output (0.3 ns)"},
      {"\"1ns\"", "\"1e-300s\"", unit},
      {"\"1ns\"", "\"1e60s\"", unit},
      {"\"1ns\"", "\"0.1fs\"", unit},
      {"\"1ns\"", "\"10s\"", unit},
  };
  for (const Row& row : rows) {
    std::string text = timed;
    text.replace(text.find(row.from), row.from.size(), row.to);
    const auto figures = LibertyTextFigures(text, "timed.lib", {});
    ASSERT_TRUE(!figures.has_value()) << row.to;
    EXPECT_EQ(LibertyErrorText(figures.error()), row.message);
  }
}

// Data may change after the clock edge (a negative setup) as long as a period is left; a hold
// constraint below 0 is common and passed over.
TEST(CellDelays, TakesANegativeSetupThatLeavesAPeriod) {
  std::string text = testing::TimedLibrary();
  // The text runs on into fall_constraint because the inverter's cell_rise also has the value 0.1.
  const std::string setup = "values (\"0.1\"); } fall_constraint (scalar) { values (\"0.3\")";
  text.replace(text.find(setup), setup.size(),
               "values (\"-0.1\"); } fall_constraint (scalar) { values (\"-0.2\")");
  const std::string hold = "values (\"5\"); } fall_constraint (scalar) { values (\"5\")";
  text.replace(text.find(hold), hold.size(),
               "values (\"-5\"); } fall_constraint (scalar) { values (\"-5\")");
  const std::optional<CellTiming> timing = TimingOf(text);
  ASSERT_TRUE(timing.has_value());
  // The mean of -0.1 and -0.2 ns; with 0.3 ns clock to output, 0.15 ns remains.
  EXPECT_NEAR(timing->setup_s, -0.15e-9, 1e-21);
}

}  // namespace
}  // namespace ventaric
