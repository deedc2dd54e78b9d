#include "syntax/parse_real.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "tests/syntax/locale_fixture.h"

namespace ventaric {
namespace {

using namespace std::string_literals;

struct RealCase {
  std::string text;
  RealStatus status;
  double value;
  std::string normalised;
};

constexpr RealStatus kValid = RealStatus::kValid;
constexpr RealStatus kInvalid = RealStatus::kInvalid;
constexpr RealStatus kOverflow = RealStatus::kOverflow;

const RealCase kRealCases[] = {
    {"0", kValid, 0, "0"},
    {"1.5", kValid, 1.5, "1.5"},
    {"1,5", kValid, 1.5, "1.5"},
    {" 2.25 ", kValid, 2.25, "2.25"},
    {"-0.5", kValid, -0.5, "-0.5"},
    {".5", kValid, 0.5, "0.5"},
    {"  ,5", kValid, 0.5, "0.5"},
    {"-.5", kValid, -0.5, "-.5"},
    {"+3", kValid, 3, "+3"},
    {"5.", kValid, 5, "5"},
    {"5,", kValid, 5, "5"},
    {"5..", kValid, 5, "5."},
    {"..", kValid, 0, "0."},
    {"-..", kValid, 0, "-."},
    {"1e3", kValid, 1000, "1e3"},
    {"1E-3", kValid, 0.001, "1E-3"},
    {"1.5e+2", kValid, 150, "1.5e+2"},
    {"3,5e2", kValid, 350, "3.5e2"},
    {"1,e2", kValid, 100, "1.e2"},
    {"E5", kValid, 0, "E5"},
    {"-E5", kValid, 0, "-E5"},
    {"e-5", kValid, 0, "e-5"},
    {".e5", kValid, 0, "0.e5"},
    {"1e-400", kValid, 0, "1e-400"},
    {"1e308", kValid, 1e308, "1e308"},
    {"0.1", kValid, 0.1, "0.1"},
    {"0.3", kValid, 0.3, "0.3"},
    {"123456789012345678901234567890", kValid, 123456789012345678901234567890.0,
     "123456789012345678901234567890"},
    {"1.7976931348623157e308", kValid, DBL_MAX, "1.7976931348623157e308"},
    {"-1.7976931348623158e308", kValid, -DBL_MAX, "-1.7976931348623158e308"},
    {"4.9406564584124654e-324", kValid, 4.9406564584124654e-324, "4.9406564584124654e-324"},
    {"2.2250738585072011e-308", kValid, 2.2250738585072011e-308, "2.2250738585072011e-308"},
    {"1e-99999999999999999999999", kValid, 0, "1e-99999999999999999999999"},
    {"0e99999999999999999999999", kValid, 0, "0e99999999999999999999999"},
    {"0e5120", kValid, 0, "0e5120"},
    {"1e-5120", kValid, 0, "1e-5120"},
    {"", kInvalid, 0, ""},
    {"   ", kInvalid, 0, ""},
    {"-", kInvalid, 0, ""},
    {"+", kInvalid, 0, ""},
    {".", kInvalid, 0, ""},
    {",", kInvalid, 0, ""},
    {"-.", kInvalid, 0, ""},
    {"E", kInvalid, 0, ""},
    {"1,5,5", kInvalid, 0, ""},
    {"1.5.5", kInvalid, 0, ""},
    {"1,5.5", kInvalid, 0, ""},
    {"1 000", kInvalid, 0, ""},
    {"- 1", kInvalid, 0, ""},
    {"1,5 e2", kInvalid, 0, ""},
    {"5 .", kInvalid, 0, ""},
    {"1e", kInvalid, 0, ""},
    {"1e+", kInvalid, 0, ""},
    {"1e-2x", kInvalid, 0, ""},
    {"1e2.5", kInvalid, 0, ""},
    {"--1", kInvalid, 0, ""},
    {"+-1", kInvalid, 0, ""},
    {"0x10", kInvalid, 0, ""},
    {"$10", kInvalid, 0, ""},
    {"abc", kInvalid, 0, ""},
    {"inf", kInvalid, 0, ""},
    {"nan", kInvalid, 0, ""},
    {"\t1", kInvalid, 0, ""},
    {"1\0"s, kInvalid, 0, ""},
    {"1\xff", kInvalid, 0, ""},
    {"1e400", kOverflow, 0, ""},
    {"-1e400", kOverflow, 0, ""},
    {"1.7976931348623159e308", kOverflow, 0, ""},
    {"0.0001e312", kValid, 1e308, "0.0001e312"},
    {"0.0001e313", kOverflow, 0, ""},
    {"1e5120", kOverflow, 0, ""},
    {"1e99999999999999999999999", kOverflow, 0, ""},
    {"1e5e400", kInvalid, 0, ""},
};

using ParseRealTest = LocaleTest;

TEST_P(ParseRealTest, ReadsEveryTableRow) {
  for (const RealCase& c : kRealCases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    const ParsedReal parsed = ParseReal(c.text);
    EXPECT_EQ(parsed.status, c.status);
    if (parsed.status != kValid || c.status != kValid) continue;
    EXPECT_EQ(parsed.value, c.value);
    EXPECT_EQ(parsed.text, c.normalised);
  }
}

TEST_P(ParseRealTest, KeepsTheSignOfZero) {
  EXPECT_TRUE(std::signbit(ParseReal("-0").value));
  EXPECT_TRUE(std::signbit(ParseReal("-E5").value));
  EXPECT_TRUE(std::signbit(ParseReal("-1e-400").value));
  EXPECT_FALSE(std::signbit(ParseReal("1e-400").value));
}

TEST_P(ParseRealTest, GivesTheNearestDoubleForLongAndShiftedMantissas) {
  const std::string zeros(10000, '0');
  EXPECT_EQ(ParseReal("0." + zeros + "15e10001").value, 1.5);
  EXPECT_EQ(ParseReal("15" + zeros + "e-10001").value, 1.5);
  EXPECT_EQ(ParseReal("0." + zeros + "1e10310").status, kOverflow);
  // Halfway between 1 and the next double, pushed above by a digit far behind: rounds up.
  EXPECT_EQ(ParseReal("1.00000000000000011102230246251565404236316680908203125").value, 1.0);
  EXPECT_EQ(
      ParseReal("1.00000000000000011102230246251565404236316680908203125" + zeros + "1").value,
      1.0000000000000002);
}

TEST_P(ParseRealTest, RejectsEveryByteOutsideTheSyntax) {
  const std::string allowed = "0123456789+-.,Ee ";
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    if (allowed.find(c) != std::string::npos) continue;
    EXPECT_EQ(ParseReal(std::string("1") + c).status, kInvalid) << "byte " << b;
    EXPECT_EQ(ParseReal(std::string(1, c) + "1").status, kInvalid) << "byte " << b;
  }
}

VENTARIC_INSTANTIATE_LOCALES(ParseRealTest);

}  // namespace
}  // namespace ventaric
