/*
 * Checks with a table of program paths that IniPathFor names the settings file beside the program.
 */
#include "app/ini_path.h"

#include <gtest/gtest.h>

namespace ventaric {
namespace {

TEST(IniPathTest, ReplacesAThreeCharacterExtensionOrAppendsOne) {
  struct Row {
    const char* program;
    const char* ini;
  };
  // Dots in folder names such as v1.2.3 do not count, and .abc right after the slash is a whole
  // name, so .INI is added behind it.
  const Row rows[] = {
      {"C:/Tools/calc.exe", "C:/Tools/calc.INI"},
      {"/usr/local/bin/ventaric", "/usr/local/bin/ventaric.INI"},
      {"/opt/v1.2.3/ventaric", "/opt/v1.2.3/ventaric.INI"},
      {"/opt/app/tool.bin", "/opt/app/tool.INI"},
      {"/opt/app/tool.py", "/opt/app/tool.py.INI"},
      {"/opt/app/tool.sh", "/opt/app/tool.sh.INI"},
      {"/opt/app/.abc", "/opt/app/.abc.INI"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(IniPathFor(QString::fromLatin1(row.program)).toStdString(), row.ini);
  }
}

}  // namespace
}  // namespace ventaric
