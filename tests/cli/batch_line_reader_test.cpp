/*
 * Feeds strings to ReadBatchLine until it reports the end, and checks that a line over the cap is
 * dropped whole while the lines around it still arrive.
 */
#include "cli/batch_line_reader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace ventaric {
namespace {

// A line as read: its text, or "<too long>".
std::vector<std::string> ReadAll(const std::string& input, size_t max_bytes) {
  std::istringstream in(input);
  std::vector<std::string> lines;
  std::string line;
  // The end is tested before the body runs, so it adds no entry, while an empty line does.
  for (LineRead read; (read = ReadBatchLine(in, line, max_bytes)) != LineRead::kEnd;) {
    lines.push_back(read == LineRead::kLine ? line : "<too long>");
  }
  return lines;
}

TEST(ReadBatchLineTest, SkipsOnlyTheLinesLongerThanTheCap) {
  struct Row {
    const char* what;
    std::string input;
    std::vector<std::string> lines;
  };
  // The cap is 4 bytes without the line end: "abcd" passes and "abcde" does not. The zero byte row
  // gives its lengths, since a plain literal would stop at the zero.
  const Row rows[] = {
      {"nothing", "", {}},
      {"one empty line", "\n", {""}},
      {"last line without its end", "ab\ncd", {"ab", "cd"}},
      {"exactly at the cap", "abcd\nx\n", {"abcd", "x"}},
      {"one byte over the cap", "abcde\nx\n", {"<too long>", "x"}},
      {"far over the cap, last", "x\n" + std::string(1000, 'y'), {"x", "<too long>"}},
      {"carriage return stays", "ab\r\n", {"ab\r"}},
      {"zero bytes stay", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
  };
  for (const Row& row : rows) EXPECT_EQ(ReadAll(row.input, 4), row.lines) << row.what;
}

}  // namespace
}  // namespace ventaric
