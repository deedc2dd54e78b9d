#include "model/quoted_text.h"

#include <gtest/gtest.h>

#include <string>

namespace ventaric {
namespace {

// Terminal controls (ESC, BEL) and line breaks are shown as escapes, never written raw.
TEST(QuotedText, KeepsControlCharactersOffTheTerminal) {
  struct Row {
    std::string text;
    std::string quoted;
  };
  const Row rows[] = {
      {"INVA", "\"INVA\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"\x1b[31mRED\x07", "\"\\x1b[31mRED\\x07\""},
      {"a\nb\tc\x7f", "\"a\\nb\\tc\\x7f\""},
      {std::string(61, 'x'), "\"" + std::string(60, 'x') + "...\""},
  };
  for (const Row& row : rows) EXPECT_EQ(Quote(row.text), row.quoted) << row.quoted;
  EXPECT_EQ(Escape("\x1b"), "\\x1b");
}

}  // namespace
}  // namespace ventaric
