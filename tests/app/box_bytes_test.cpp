#include "app/box_bytes.h"

#include <gtest/gtest.h>

namespace ventaric {
namespace {

TEST(BoxBytesTest, KeepsTheFilesBytesUntilTheBoxShowsAnotherText) {
  const std::string not_utf8 = "3,\xff\xfe,5";
  const KeptText kept{not_utf8, FromLocal8Bit(not_utf8)};
  struct Row {
    const char* what;
    QString shown;
    std::optional<KeptText> kept;
    std::string bytes;
  };
  const Row rows[] = {
      {"unedited box gives the bytes read", kept.shown, kept, not_utf8},
      {"edited box gives its new text", QStringLiteral("3,5"), kept, "3,5"},
      {"box without a kept text", QString::fromUtf8("\xc3\xa4"), std::nullopt, "\xc3\xa4"},
      {"the shown text alone loses the bytes", kept.shown, std::nullopt,
       "3,\xef\xbf\xbd\xef\xbf\xbd,5"},
  };
  for (const Row& row : rows) EXPECT_EQ(BoxBytes(row.shown, row.kept), row.bytes) << row.what;
}

}  // namespace
}  // namespace ventaric
