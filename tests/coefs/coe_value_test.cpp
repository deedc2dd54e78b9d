#include "coefs/coe_value.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ventaric {
namespace {

constexpr std::string_view kNotHex = "is not a hexadecimal value of at most 64 bits";
constexpr std::string_view kNotBinary = "is not a binary value of at most 64 bits";
constexpr std::string_view kMostNegative = "is -2^63, which no coefficient can be";

struct ValueRow {
  std::string what;
  std::string token;
  int radix;
  std::optional<int> width;
  std::string value;  ///< expected value; empty when a fault is expected
  std::string fault;
};

TEST(ReadRadixValueTest, ReadsTheDigitsAsTwosComplementOfTheirWidth) {
  const ValueRow rows[] = {
      {"sign from the top digit", "EDA", 16, std::nullopt, "-294", ""},
      {"a leading zero makes it positive", "0EDA", 16, std::nullopt, "3802", ""},
      {"16 digits of F", "FFFFFFFFFFFFFFFF", 16, std::nullopt, "-1", ""},
      {"17 digits of F", "FFFFFFFFFFFFFFFFF", 16, std::nullopt, "-1", ""},
      {"largest", "07FFFFFFFFFFFFFFF", 16, std::nullopt, "9223372036854775807", ""},
      {"2^64 - 1 in 17 digits", "0FFFFFFFFFFFFFFFF", 16, std::nullopt, "", std::string(kNotHex)},
      {"2^64 - 2 in 17 digits", "0FFFFFFFFFFFFFFFE", 16, std::nullopt, "", std::string(kNotHex)},
      {"2^63 in 17 digits", "08000000000000000", 16, std::nullopt, "", std::string(kNotHex)},
      {"-2^63 - 1", "F7FFFFFFFFFFFFFFF", 16, std::nullopt, "", std::string(kNotHex)},
      {"a digit above 64 bits", "1FFFFFFFFFFFFFFFF", 16, std::nullopt, "", std::string(kNotHex)},
      {"-2^63 in 16 digits", "8000000000000000", 16, std::nullopt, "", std::string(kMostNegative)},
      {"-2^63 in 17 digits", "F8000000000000000", 16, std::nullopt, "", std::string(kMostNegative)},
      {"many leading zeros", "00000000000000000000005", 16, std::nullopt, "5", ""},
      {"binary sign", "1101", 2, std::nullopt, "-3", ""},
      {"65 binary ones", std::string(65, '1'), 2, std::nullopt, "-1", ""},
      {"2^64 - 1 in 65 binary digits", "0" + std::string(64, '1'), 2, std::nullopt, "",
       std::string(kNotBinary)},
      {"at a width, sign extended", "2DA", 16, 10, "-294", ""},
      {"at a width, zeros above", "0FF", 16, 10, "255", ""},
      {"wider than the digits", "EDA", 16, 16, "3802", ""},
      {"zeros above 64 bits", "0FFFFFFFFFFFFFFFF", 16, 64, "-1", ""},
      {"sign bits above 64 bits", "FFFFFFFFFFFFFFFFF", 16, 64, "-1", ""},
      {"neither zeros nor sign above the width", "5DA", 16, 10, "", "does not fit in 10 bits"},
      {"a one above 64 bits at width 64", "1FFFFFFFFFFFFFFFF", 16, 64, "",
       "does not fit in 64 bits"},
      {"more than 64 bits above a narrow width", "1" + std::string(17, 'F'), 16, 8, "",
       "does not fit in 8 bits"},
      {"explicit sign: a magnitude", "-a", 16, std::nullopt, "-10", ""},
      {"explicit plus", "+10", 16, std::nullopt, "16", ""},
      {"a magnitude of 2^63", "-8000000000000000", 16, std::nullopt, "",
       "lies beyond the 64-bit range"},
      {"a prefix is no digit", "0x10", 16, std::nullopt, "", std::string(kNotHex)},
      {"a digit beyond the radix", "102", 2, std::nullopt, "", std::string(kNotBinary)},
  };
  for (const ValueRow& row : rows) {
    SCOPED_TRACE(row.what);
    const CoeValue value = ReadRadixValue(row.token, row.radix, row.width);
    EXPECT_EQ(value.text.value_or(""), row.value);
    EXPECT_EQ(value.fault, row.fault);
  }
}

}  // namespace
}  // namespace ventaric
