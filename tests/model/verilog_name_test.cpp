/*
 * Checks which names are accepted as Verilog names and the exact fault given for the others. A
 * name without a fault gives an empty optional, so the table holds both outcomes and one
 * comparison covers them.
 */
#include "model/verilog_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ventaric {
namespace {

constexpr const char* kNotAName =
    "is not a Verilog name (a letter or \"_\", then letters, digits, \"_\" and \"$\"; or \"\\\" "
    "and printable characters without blanks)";
constexpr const char* kKeyword = "is a keyword of Verilog or SystemVerilog";

TEST(VerilogName, TakesIdentifiersAndEscapedNamesAndRefusesKeywords) {
  struct Row {
    std::string name;
    std::optional<std::string> fault;
  };
  // The two long names sit on either side of the limit: kMaxVerilogName letters pass, one more is
  // refused. An escaped name needs at least one character after the backslash, and blanks, control
  // characters and bytes beyond ASCII are refused in it.
  const Row rows[] = {
      {"fir", std::nullopt},
      {"_lp2$a", std::nullopt},
      {"INVX1", std::nullopt},
      {"\\a+b[0]", std::nullopt},
      {"\\begin", std::nullopt},  // an escaped name is never a keyword
      {std::string(kMaxVerilogName, 'a'), std::nullopt},
      {std::string(kMaxVerilogName + 1, 'a'), "is longer than 1024 characters"},
      {"", kNotAName},
      {"2fir", kNotAName},
      {"$display", kNotAName},
      {"a b", kNotAName},
      {"a-b", kNotAName},
      {"initial $display(31337); INVA", kNotAName},
      {"\\", kNotAName},
      {"\\a b", kNotAName},
      {"\\a\x1b", kNotAName},
      {"\\a\xc3\xa9", kNotAName},
      {"INV\x07", kNotAName},
      // Verilog-2005 keywords, the first and last of the table, and SystemVerilog's own.
      {"begin", kKeyword},
      {"wire", kKeyword},
      {"module", kKeyword},
      {"reg", kKeyword},
      {"always", kKeyword},
      {"cell", kKeyword},
      {"accept_on", kKeyword},
      {"xor", kKeyword},
      {"logic", kKeyword},
      {"always_ff", kKeyword},
      {"interconnect", kKeyword},
      {"Begin", std::nullopt},  // keywords are lower case
  };
  for (const Row& row : rows) {
    EXPECT_EQ(VerilogNameFault(row.name), row.fault) << row.name;
  }
}

TEST(VerilogName, TellsEscapedNamesThatABlankMustEnd) {
  EXPECT_TRUE(IsEscapedName("\\a+b"));
  EXPECT_FALSE(IsEscapedName("a"));
  // A backslash alone has no name after it, so it does not count as escaped.
  EXPECT_FALSE(IsEscapedName("\\"));
}

}  // namespace
}  // namespace ventaric
