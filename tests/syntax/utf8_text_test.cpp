#include "syntax/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace ventaric {
namespace {

TEST(ValidUtf8, ReplacesEachMaximalIllFormedSequenceByOneReplacementCharacter) {
  const std::string r = "\xEF\xBF\xBD";
  struct Row {
    std::string text;
    std::string valid;
  };
  const Row rows[] = {
      {"lowpass.txt", "lowpass.txt"},
      {"", ""},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF",
       "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      {"low\xFFpass.txt", "low" + r + "pass.txt"},
      {"\x80\xBF", r + r},                           // continuation bytes alone
      {"\xC3", r},                                   // cut short at the end
      {"\xE2\x82x", r + "x"},                        // cut short before a letter
      {"\xF0\x9F\x98", r},                           // three of four bytes: one fault
      {"\xC0\xAF", r + r},                           // overlong "/"
      {"\xE0\x80\xAF", r + r + r},                   // overlong, three bytes
      {"\xED\xA0\x80", r + r + r},                   // a surrogate
      {"\xF4\x90\x80\x80", r + r + r + r},           // beyond U+10FFFF
      {"\xF5\x80", r + r},                           // no lead byte beyond F4
      {"\xE2\x82\xAC\xE2\x82", "\xE2\x82\xAC" + r},  // a whole one, then a cut one
  };
  for (const Row& row : rows) EXPECT_EQ(ValidUtf8(row.text), row.valid) << row.text;
}

}  // namespace
}  // namespace ventaric
