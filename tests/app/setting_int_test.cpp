/*
 * Lists the integer spellings that ParseSettingInt accepts and those for which it returns no
 * value.
 */
#include "app/setting_int.h"

#include <gtest/gtest.h>

#include <limits>

namespace ventaric {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(SettingIntTest, ReadsDecimalAndHexadecimalWithin32Bits) {
  struct Row {
    const char* line;
    std::optional<int32_t> value;
  };
  // The range is checked after the sign is applied: $80000000 is 2147483648 and too large, while
  // -$80000000 is just the minimum. Hexadecimal digits are therefore a magnitude, not a 32-bit
  // pattern. Blanks may lead, but a tab, a trailing blank or a blank behind the sign makes the
  // line invalid.
  const Row rows[] = {
      {"0", 0},
      {"120", 120},
      {"  -12", -12},
      {"+7", 7},
      {"0007", 7},
      {"$1f", 31},
      {"0x1F", 31},
      {"0X10", 16},
      {"x10", 16},
      {"X10", 16},
      {"-$10", -16},
      {"2147483647", kMax},
      {"-2147483648", kMin},
      {"$7FFFFFFF", kMax},
      {"-$80000000", kMin},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"$80000000", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"12 ", std::nullopt},
      {"- 5", std::nullopt},
      {"--5", std::nullopt},
      {"-", std::nullopt},
      {"0x", std::nullopt},
      {"$", std::nullopt},
      {"abc", std::nullopt},
      {"1a", std::nullopt},
      {"1.0", std::nullopt},
      {"\t5", std::nullopt},
      {"$1g", std::nullopt},
  };
  // The line is printed on failure because the rows have no other label.
  for (const Row& row : rows) EXPECT_EQ(ParseSettingInt(row.line), row.value) << row.line;
}

}  // namespace
}  // namespace ventaric
