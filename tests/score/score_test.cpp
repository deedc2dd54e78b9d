#include "cost/score.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cost/number_text.h"

namespace ventaric {
namespace {

const CellCost kDefaultCost = {6, 0.03, 30, 0.06, 60, 0.07, 80, 0.08};

struct ScoreCase {
  std::string what;
  CellCounts area_cnt;
  CellCounts power_cnt;
  double area_ratio;
  double power_ratio;
  double fs_mhz;
  int64_t decim;
  std::string area;
  std::string power;
};

const ScoreCase kScoreCases[] = {
    {"defaults", {11, 11, 13, 12}, {11, 11, 13, 13}, 1.5, 2, 10, 2, "0.003204", "29.4"},
    {"rate 20", {11, 11, 13, 12}, {11, 11, 13, 13}, 1.5, 2, 20, 2, "0.003204", "58.8"},
    {"decimation 1", {11, 11, 13, 10}, {11, 11, 13, 10}, 1.5, 2, 10, 1, "0.002964", "54"},
    {"area ratio 2.5", {11, 11, 13, 12}, {11, 11, 13, 13}, 2.5, 2, 10, 2, "0.00534", "29.4"},
    {"ratios 0", {11, 11, 13, 12}, {11, 11, 13, 13}, 0, 0, 10, 2, "0", "0"},
    {"negative ratio", {11, 11, 13, 12}, {11, 11, 13, 13}, -1.5, 2, -10, 4, "-0.003204", "-14.7"},
    // 80 squm is 8e-5 sqmm, a double that lies just above it: its 16th digit rounds up.
    {"large decimation",
     {0, 0, 0, 1},
     {0, 0, 0, 1},
     1,
     1,
     1,
     9223372036854775807,
     "8.000000000000001E-5",
     "8.673617379884036E-21"},
};

TEST(ScoreTest, GivesTheWindowTextsForEveryTableRow) {
  for (const ScoreCase& c : kScoreCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ScoreText(Area(c.area_cnt, kDefaultCost, c.area_ratio)), c.area);
    EXPECT_EQ(ScoreText(Power(c.power_cnt, kDefaultCost, c.power_ratio, c.fs_mhz, c.decim)),
              c.power);
  }
}

TEST(ScoreTest, GivesTheNearestDoublesForTheDefaults) {
  EXPECT_EQ(Area({11, 11, 13, 12}, kDefaultCost, 1.5), 0.003204);
  EXPECT_EQ(Power({11, 11, 13, 13}, kDefaultCost, 2, 10, 2), 29.4);
}

TEST(ScoreTest, RoundsThePartialSumToADoubleAfterEveryKind) {
  // 1 + 2^-53 rounds back to 1 at each step; an unrounded sum would reach 1 + 2^-52.
  const double half_ulp = std::ldexp(1.0, -53);
  const CellCost cost = {1, 1, half_ulp, half_ulp, half_ulp, half_ulp, 0, 0};
  EXPECT_EQ(Area({1, 1, 1, 0}, cost, 1e6), 1.0);
  EXPECT_EQ(Power({1, 1, 1, 0}, cost, 1, 1, 1), 1.0);
}

TEST(ScoreTest, MultipliesTheRatiosInExtendedRange) {
  // The products pass beyond the double range before the last factor brings them back.
  const CellCost cost = {1e300, 1e300, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(ScoreText(Area({1, 0, 0, 0}, cost, 1e10)), "1E304");
  EXPECT_EQ(ScoreText(Power({1, 0, 0, 0}, cost, 1e10, 1e10, 1000000000000000000)), "1E302");
}

TEST(ScoreTest, ShowsOverflowBeyondTheDoubleRange) {
  const CellCost huge = {1e308, 1e308, 1e308, 1e308, 0, 0, 0, 0};
  EXPECT_EQ(ScoreText(Area({1000, 0, 0, 0}, huge, 1e7)), "overflow");
  EXPECT_EQ(ScoreText(Power({1000, 0, 0, 0}, huge, 1e7, 1, 1)), "overflow");
  const CellCost opposite = {1e308, 1e308, -1e308, -1e308, 0, 0, 0, 0};
  EXPECT_EQ(ScoreText(Area({1000, 1000, 0, 0}, opposite, 1)), "overflow");
  EXPECT_EQ(ScoreText(Power({1000, 1000, 0, 0}, opposite, 1, 1, 1)), "overflow");
}

}  // namespace
}  // namespace ventaric
