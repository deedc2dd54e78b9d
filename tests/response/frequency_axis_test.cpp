#include "response/frequency_axis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace ventaric {
namespace {

// Each row: the sample rate, the unit, the ticks' texts and half the sample rate in the unit,
// which the ticks' positions must agree with.
TEST(FrequencyTicks, CountInAUnitThatKeepsTheTextsShortForAnySampleRate) {
  struct Row {
    double fs_mhz;
    std::string unit;
    std::vector<std::string> texts;
    double nyquist;  ///< in the unit
  };
  const Row rows[] = {
      {10, "MHz", {"0", "1", "2", "3", "4", "5"}, 5},
      {2.5, "MHz", {"0", "0.2", "0.4", "0.6", "0.8", "1", "1.2"}, 1.25},
      {0.004, "MHz", {"0", "0.0005", "0.001", "0.0015", "0.002"}, 0.002},
      {100000, "MHz", {"0", "10000", "20000", "30000", "40000", "50000"}, 50000},
      {0.001, "Hz", {"0", "100", "200", "300", "400", "500"}, 500},
      {1e-8, "mHz", {"0", "1", "2", "3", "4", "5"}, 5},
      {400000, "GHz", {"0", "50", "100", "150", "200"}, 200},
      {3e6, "THz", {"0", "0.2", "0.4", "0.6", "0.8", "1", "1.2", "1.4"}, 1.5},
      {3e9, "\u00D710\u2079 MHz", {"0", "0.2", "0.4", "0.6", "0.8", "1", "1.2", "1.4"}, 1.5},
      {1e306, "\u00D710\u00B3\u2070\u00B3 MHz", {"0", "100", "200", "300", "400", "500"}, 500},
      {std::numeric_limits<double>::max(),
       "\u00D710\u00B3\u2070\u2076 MHz",
       {"0", "20", "40", "60", "80"},
       89.884656743115795},
      {1e-300,
       "\u00D710\u207B\u00B3\u2070\u00B3 MHz",
       {"0", "100", "200", "300", "400", "500"},
       500},
      {std::numeric_limits<double>::denorm_min(),
       "\u00D710\u207B\u00B3\u00B2\u2074 MHz",
       {"0", "0.5", "1", "1.5", "2"},
       2.4703282292062327},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.fs_mhz);
    const FrequencyAxis axis = FrequencyTicks(row.fs_mhz, 8);
    EXPECT_EQ(axis.unit, row.unit);
    std::vector<std::string> texts;
    for (const FrequencyTick& tick : axis.ticks) texts.push_back(tick.text);
    EXPECT_EQ(texts, row.texts);
    for (const FrequencyTick& tick : axis.ticks) {
      EXPECT_NEAR(tick.position, std::stod(tick.text) / row.nyquist, 1e-9) << tick.text;
      EXPECT_LE(tick.position, 1.0);
    }
  }
}

}  // namespace
}  // namespace ventaric
