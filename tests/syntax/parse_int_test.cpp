#include "syntax/parse_int.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/syntax/locale_fixture.h"

namespace ventaric {
namespace {

using namespace std::string_literals;

struct IntCase {
  std::string text;
  bool positive_only;
  bool valid;
  int64_t value;
  std::string normalised;
};

const IntCase kIntCases[] = {
    {"0", false, true, 0, "0"},
    {"  150  ", false, true, 150, "150"},
    {"-25", false, true, -25, "-25"},
    {"+7", false, true, 7, "7"},
    {"-0", false, true, 0, "0"},
    {"007", false, true, 7, "007"},
    {"-007", false, true, -7, "-007"},
    {"0x1f", false, true, 31, "0x1F"},
    {"0X1F", false, true, 31, "0x1F"},
    {"-0x10", false, true, -16, "-0x10"},
    {"+0x10", false, true, 16, "0x10"},
    {"-0x0", false, true, 0, "0x0"},
    {"$1f", false, true, 31, "$1F"},
    {"-$10", false, true, -16, "-$10"},
    {"x1f", false, true, 31, "X1F"},
    {"0x00000000000000000001", false, true, 1, "0x00000000000000000001"},
    {"9223372036854775807", false, true, 9223372036854775807, "9223372036854775807"},
    {"-9223372036854775807", false, true, -9223372036854775807, "-9223372036854775807"},
    {"0009223372036854775807", false, true, 9223372036854775807, "0009223372036854775807"},
    {"9223372036854775808", false, false, 0, ""},
    {"9223372036854775809", false, false, 0, ""},
    {"-9223372036854775808", false, false, 0, ""},
    {"-9223372036854775809", false, false, 0, ""},
    {"99999999999999999999", false, false, 0, ""},
    {"0x7fffffffffffffff", false, true, 9223372036854775807, "0x7FFFFFFFFFFFFFFF"},
    {"-$7FFFFFFFFFFFFFFF", false, true, -9223372036854775807, "-$7FFFFFFFFFFFFFFF"},
    {"$000000000000000000FFFFFFFFFFFFFFF", false, true, 0xFFFFFFFFFFFFFFF,
     "$000000000000000000FFFFFFFFFFFFFFF"},
    {"0x8000000000000000", false, false, 0, ""},
    {"$FFFFFFFFFFFFFFFF", false, false, 0, ""},
    {"0x10000000000000000", false, false, 0, ""},
    {"", false, false, 0, ""},
    {"   ", false, false, 0, ""},
    {"-", false, false, 0, ""},
    {"+", false, false, 0, ""},
    {"0x", false, false, 0, ""},
    {"$", false, false, 0, ""},
    {"x", false, false, 0, ""},
    {"-0x", false, false, 0, ""},
    {"0x 1f", false, false, 0, ""},
    {"$ 1f", false, false, 0, ""},
    {"1 2", false, false, 0, ""},
    {"1.0", false, false, 0, ""},
    {"1e3", false, false, 0, ""},
    {"12a", false, false, 0, ""},
    {"0x1g", false, false, 0, ""},
    {"\t5", false, false, 0, ""},
    {"5\n", false, false, 0, ""},
    {"- 5", false, true, -5, "- 5"},
    {"-+5", false, true, -5, "-+5"},
    {"++5", false, true, 5, "+5"},
    {"- 0x1f", false, true, -31, "- 0X1F"},
    {"-+0x10", false, true, -16, "-+0X10"},
    {"--5", false, false, 0, ""},
    {"+-5", false, false, 0, ""},
    {"- -5", false, false, 0, ""},
    {"-- 5", false, false, 0, ""},
    // A second sign must not bring back a hexadecimal value that wrapped into the sign bit.
    {"+-$FFFFFFFFFFFFFFFF", false, false, 0, ""},
    {"--$FFFFFFFFFFFFFFFF", false, false, 0, ""},
    {"+-$8000000000000001", false, false, 0, ""},
    {"2", true, true, 2, "2"},
    {"+0x10", true, true, 16, "0x10"},
    {"9223372036854775807", true, true, 9223372036854775807, "9223372036854775807"},
    {"0", true, false, 0, ""},
    {"0x0", true, false, 0, ""},
    {"-0", true, false, 0, ""},
    {"-3", true, false, 0, ""},
    {"5\0"s, false, false, 0, ""},
    {"\0"s
     "5",
     false, false, 0, ""},
    {"1\xff", false, false, 0, ""},
    {"\xc3\xa9", false, false, 0, ""},
};

using ParseIntTest = LocaleTest;

TEST_P(ParseIntTest, ReadsEveryTableRow) {
  for (const IntCase& c : kIntCases) {
    SCOPED_TRACE("text \"" + c.text + "\" positive_only " + std::to_string(c.positive_only));
    const std::optional<ParsedInt> parsed = ParseInt(c.text, c.positive_only);
    ASSERT_EQ(parsed.has_value(), c.valid);
    if (!c.valid) continue;
    EXPECT_EQ(parsed->value, c.value);
    EXPECT_EQ(parsed->text, c.normalised);
  }
}

TEST_P(ParseIntTest, AcceptsOnlyDigitsAmongSingleBytes) {
  for (int b = 0; b < 256; ++b) {
    const std::string text(1, static_cast<char>(b));
    const bool digit = b >= '0' && b <= '9';
    EXPECT_EQ(ParseInt(text, false).has_value(), digit) << "byte " << b;
    EXPECT_EQ(ParseInt("1" + text, false).has_value(), digit || b == ' ') << "byte " << b;
    EXPECT_EQ(ParseInt("$" + text, false).has_value(),
              digit || (b >= 'a' && b <= 'f') || (b >= 'A' && b <= 'F'))
        << "byte " << b;
  }
}

TEST_P(ParseIntTest, ReadsAnyNumberOfLeadingZeros) {
  const std::string zeros(10000, '0');
  const std::optional<ParsedInt> decimal = ParseInt("-" + zeros + "42", false);
  ASSERT_TRUE(decimal.has_value());
  EXPECT_EQ(decimal->value, -42);
  EXPECT_EQ(decimal->text, "-" + zeros + "42");
  const std::optional<ParsedInt> hex = ParseInt("0x" + zeros + "7fffffffffffffff", false);
  ASSERT_TRUE(hex.has_value());
  EXPECT_EQ(hex->value, 9223372036854775807);
}

VENTARIC_INSTANTIATE_LOCALES(ParseIntTest);

}  // namespace
}  // namespace ventaric
