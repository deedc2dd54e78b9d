#include "liberty/cell_delays.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "liberty/liberty_file.h"
#include "tests/liberty/mini_library.h"
#include "tests/liberty/timed_library.h"

namespace ventaric {
namespace {

std::optional<CellTiming> TimingOf(const std::string& text) {
  auto figures = LibertyTextFigures(text, "timed.lib", {});
  if (const auto* fault = std::get_if<std::string>(&figures)) {
    ADD_FAILURE() << *fault;
    return std::nullopt;
  }
  return std::get<LibraryFigures>(figures).timing;
}

TEST(CellDelays, TakesTheMeanOfRiseAndFallOfEveryArcAtTheTypicalEntry) {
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
      {kHa, 0, 0, 1.5},  {kHa, 1, 0, 3.0},                    // middle of 3 entries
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

TEST(CellDelays, NoneWithoutATimeUnitOrWithAnArcMissing) {
  EXPECT_FALSE(TimingOf(testing::MiniLibrary()).has_value());
  std::string no_setup = testing::TimedLibrary();
  no_setup.replace(no_setup.find("setup_rising"), 12, "setup_falling");
  EXPECT_FALSE(TimingOf(no_setup).has_value());
  std::string no_carry = testing::TimedLibrary();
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
  ASSERT_TRUE(std::holds_alternative<std::string>(refused));
  EXPECT_NE(std::get<std::string>(refused).find("time_unit"), std::string::npos);
}

}  // namespace
}  // namespace ventaric
