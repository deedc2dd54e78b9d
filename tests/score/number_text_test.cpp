#include "cost/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace ventaric {
namespace {

struct TextCase {
  double value;
  std::string text;
};

// Expected texts come from the exact decimal expansion of each double, rounded half away from
// zero at the 16th significant digit.
const TextCase kTextCases[] = {
    {2.94e15, "2940000000000000"},
    {2.94e16, "2.94E16"},
    {2.94e-5, "2.94E-5"},
    {0.0, "0"},
    {-0.0, "0"},
    {0.0001, "0.0001"},
    {0.001, "0.001"},
    {-0.001, "-0.001"},
    {0.000123, "0.000123"},
    {1.23e-05, "1.23E-5"},
    {1.65e-08, "1.65E-8"},
    {1e16, "1E16"},
    {1e17, "1E17"},
    {1234567890123456.0, "1234567890123456"},
    {12345678901234567.0, "1.234567890123457E16"},
    {999999999999999.875, "999999999999999.9"},
    {99999999999999.98, "99999999999999.98"},
    {9999999999999998.0, "9999999999999998"},
    {123.456, "123.456"},
    {29.4, "29.4"},
    {58.8, "58.8"},
    {0.003204, "0.003204"},
    {0.1, "0.1"},
    {1.0 / 3, "0.3333333333333333"},
    {2.0 / 3, "0.6666666666666666"},
    {-2.0 / 3, "-0.6666666666666666"},
    {0.09999999999999999, "0.09999999999999999"},
    {0.9999999999999999, "0.9999999999999999"},
    // Exact ties at the 17th digit round away from zero, not to even.
    {2251799813685248.5, "2251799813685249"},
    {2251799813685249.5, "2251799813685250"},
    {-2251799813685248.5, "-2251799813685249"},
    {4503599627370495.5, "4503599627370496"},
    // The nearest doubles to these powers of ten lie just below them: the rounding carries.
    {1e-7, "1E-7"},
    {1e-6, "1E-6"},
    {1e24, "1E24"},
    {1e23, "9.999999999999999E22"},
    {1.7976931348623157e308, "1.797693134862316E308"},
    {4.9406564584124654e-324, "4.940656458412465E-324"},
    {-1e-300, "-1E-300"},
    {std::numeric_limits<double>::infinity(), "overflow"},
    {-std::numeric_limits<double>::infinity(), "overflow"},
    {std::numeric_limits<double>::quiet_NaN(), "overflow"},
};

TEST(ScoreTextTest, WritesEveryTableRow) {
  for (const TextCase& c : kTextCases) {
    EXPECT_EQ(ScoreText(c.value), c.text) << "value " << c.value;
  }
}

}  // namespace
}  // namespace ventaric
