#include "estimate/critical_path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <regex>
#include <string>

#include "tests/fixtures/literature_filters.h"

namespace ventaric {
namespace {

constexpr double kNs = 1e-9;

// Four taps of 1 on a 1-bit input: column 0 holds four bits. A full adder takes three of them;
// a half adder the fourth (pin 0) and the full adder's sum (pin 1); the carries of both meet in
// a half adder in column 1, the full adder's on pin 0. With the delays below (ns):
//   FA sum 5 (its slowest pin), carry 2.5;
//   HA in column 0: sum max(0 + 1, 5 + 2) = 7, carry max(0 + 0.5, 5 + 1.5) = 6.5;
//   HA in column 1: sum max(2.5 + 1, 6.5 + 2) = 8.5, carry max(2.5 + 0.5, 6.5 + 1) = 8.
TEST(CriticalPath, AddsThePinDelaysAlongTheLatestInputs) {
  CellTiming timing;
  timing.delay_s[kFa] = {{{3 * kNs, 2 * kNs}, {4 * kNs, 2.5 * kNs}, {5 * kNs, 1 * kNs}}};
  timing.delay_s[kHa] = {{{1 * kNs, 0.5 * kNs}, {2 * kNs, 1.5 * kNs}, {0, 0}}};
  timing.clock_to_q_s = 0.25 * kNs;
  timing.setup_s = 0.5 * kNs;
  FilterParams params;
  params.coefs = {1, 1, 1, 1};
  params.in_max = 1;
  const CriticalPath path = CriticalPathOf(TraceEstimate(params), timing);
  EXPECT_NEAR(path.adders_s, 8.5 * kNs, 1e-18);
  EXPECT_EQ(path.cell_depth, 3U);
  EXPECT_NEAR(path.PeriodS(), 9.25 * kNs, 1e-18);
  EXPECT_NEAR(path.MaxRateHz(), 1.0 / (9.25 * kNs), 1.0);
  EXPECT_EQ(CriticalPathText(path),
            "9.250 ns = clock to output 0.250 + adders 8.500 + setup 0.500 (cell depth 3), at "
            "most 108.1 MHz");
}

// The fixture above with loads: the full adder's sum drives 1 ns per fF, and the half adder's
// pin 1, which takes it, weighs 3 fF against the base of 1: the sum is 2 ns later, and so is
// every bit after it (8.5 + 2). Read at the base load, the path would stay 8.5.
TEST(CriticalPath, ACellsOutputIsLateByThePinThatTakesIt) {
  CellTiming timing;
  timing.delay_s[kFa] = {{{3 * kNs, 2 * kNs}, {4 * kNs, 2.5 * kNs}, {5 * kNs, 1 * kNs}}};
  timing.delay_s[kHa] = {{{1 * kNs, 0.5 * kNs}, {2 * kNs, 1.5 * kNs}, {0, 0}}};
  timing.base_load_f = 1e-15;
  for (auto& pins : timing.pin_load_f) pins = {1e-15, 1e-15, 1e-15};
  timing.pin_load_f[kHa][1] = 3e-15;
  timing.drive_s_per_f[kFa][0] = 1e6;
  FilterParams params;
  params.coefs = {1, 1, 1, 1};
  params.in_max = 1;
  EXPECT_NEAR(CriticalPathOf(TraceEstimate(params), timing).adders_s, 10.5 * kNs, 1e-18);
}

// Four taps of 1 on a 1-bit input, every arc 1 ns, flip-flops that drive 1 ns per fF, their
// data input 2 fF, every cell pin at the base load of 1 fF. The delay line's first two registers
// drive an adder pin and the next register: 3 fF, 2 ns late; the last one only its adder pin.
// The full adder takes three of the four bits, one of them 2 ns late: 3 ns; the half adders
// after it 4 and 5 ns. Reading only one pin per register, the path would be 3 ns.
TEST(CriticalPath, AWordsBitIsLateByAllItsReaders) {
  CellTiming timing;
  for (auto& pins : timing.delay_s) {
    for (auto& outputs : pins) outputs = {1 * kNs, 1 * kNs};
  }
  timing.base_load_f = 1e-15;
  for (auto& pins : timing.pin_load_f) pins = {1e-15, 1e-15, 1e-15};
  timing.ff_load_f = 2e-15;
  timing.ff_drive_s_per_f = 1e6;
  FilterParams params;
  params.coefs = {1, 1, 1, 1};
  params.in_max = 1;
  const CriticalPath path = CriticalPathOf(TraceEstimate(params), timing);
  EXPECT_NEAR(path.adders_s, 5 * kNs, 1e-18);
  EXPECT_EQ(path.cell_depth, 3U);
}

// With every arc 1 s, a bit arrives as many seconds after the registers as it is cells deep,
// and the delays leave the cells as the estimate counts them.
TEST(CriticalPath, UnitDelaysGiveTheCellDepthAndKeepTheCounts) {
  CellTiming unit;
  for (auto& pins : unit.delay_s) {
    for (auto& outputs : pins) outputs = {1.0, 1.0};
  }
  FilterParams params;
  for (const auto& [lo, hi] : {std::pair<int64_t, int64_t>{-32768, 32767}, {0, 255}}) {
    params.in_min = lo;
    params.in_max = hi;
    for (const auto& coefs : testing::LiteratureFilters()) {
      params.coefs = coefs;
      SCOPED_TRACE(coefs.size());
      const EstimateTrace trace = TraceEstimate(params);
      const AdderCounts timed =
          CountAdders(trace.graph, trace.word, CountingOf(trace, true, &unit));
      EXPECT_EQ(timed.tallies, trace.counts.tallies);
      const CriticalPath path = PathOf(trace.graph, timed, unit);
      EXPECT_EQ(path.adders_s, static_cast<double>(path.cell_depth));
    }
  }
}

TEST(CriticalPath, APeriodOfZeroGivesNoRate) {
  EXPECT_EQ(CriticalPath{}.MaxRateHz(), 0.0);
  EXPECT_EQ(MegahertzText(0.0), "0.0");
  EXPECT_EQ(NanosecondsText(1.2345e-9), "1.234");
}

// Every finite figure is written out in full, however large: digits, a point, the decimals, and
// the text reads back as the figure.
TEST(CriticalPath, WritesEveryFigureInFull) {
  constexpr double kMax = std::numeric_limits<double>::max();
  struct Row {
    std::string text;
    double value;
    const char* shape;
  };
  const Row rows[] = {
      {NanosecondsText(1e60), 1e69, R"(\d{69,70}\.\d{3})"},
      {MegahertzText(1e300), 1e294, R"(\d{295}\.\d)"},
      {MegahertzText(kMax), kMax * 1e-6, R"(\d{303}\.\d)"},
      {NanosecondsText(-kMax * 1e-9), -kMax, R"(-\d{309}\.\d{3})"},
  };
  for (const Row& row : rows) {
    EXPECT_TRUE(std::regex_match(row.text, std::regex(row.shape))) << row.text;
    EXPECT_NEAR(std::strtod(row.text.c_str(), nullptr) / row.value, 1.0, 1e-12) << row.text;
  }
}

}  // namespace
}  // namespace ventaric
