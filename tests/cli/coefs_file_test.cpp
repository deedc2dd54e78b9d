/*
 * Checks how the text of a coefficient file becomes one comma-separated list, or an error with a
 * line number. A table runs CoefsFromFileText on plain lists and on "key = value;" files without
 * touching the disk. The fixture then writes real files for ReadCoefsFile and checks the full
 * message that FileErrorText builds from path, line and reason.
 */
#include "cli/coefs_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

namespace ventaric {
namespace {

struct FileCase {
  std::string what;
  std::string content;
  std::string list;  ///< expected list text; empty when an error is expected
  int line;          ///< expected error line
  std::string message;
};

const FileCase kFileCases[] = {
    {"one per line", "3\n0\n-25\n", "3,0,-25", 0, ""},
    {"rows with commas", "1, 2,\n3;4\n", "1,2,3,4", 0, ""},
    {"comments and blank lines", "# taps\n\n1 # first\n  2\t\r\n#end\n", "1,2", 0, ""},
    {"mirror mark on the last item", "3\n0\n-25\n0\n150\n256*\n", "3,0,-25,0,150,256*", 0, ""},
    {"a line break before the mark is a separator", "1\n2\n*\n", "1,2,*", 0, ""},
    {"head mark", "*\n0x1f\n$a", "*,0x1F,$A", 0, ""},
    {"windows line ends", "1,\r\n2\r\n", "1,2", 0, ""},
    {"bad item", "1\n2\n1x\n", "", 3, "\"1x\" is not an integer"},
    {"empty item", "1,\n,2\n", "", 2, "empty item in the list"},
    {"marks at both ends", "*1\n2*\n", "", 2, "a mirror mark \"*\" stands at both ends"},
    {"mark in the middle", "1\n2*\n3\n", "", 2, "\"2*\" is not an integer"},
    {"nothing but comments", "# nothing\n\n", "", 0, "holds no coefficients"},
    {"coe decimal", "radix=10;\ncoefdata=3,0,-25,\n 0, 150;\n", "3,0,-25,0,150", 0, ""},
    {"coe keys in any case", "Radix = 10 ;\nCoefficient_Vector =\n1,\n2 ;", "1,2", 0, ""},
    {"coe without radix", "coefdata=5,6;", "5,6", 0, ""},
    {"coe hex", "; made by hand\nradix=16;\ncoefdata=1F,-a,+10,0;\n", "31,-10,16,0", 0, ""},
    {"coe hex largest", "radix=16;coefdata=7FFFFFFFFFFFFFFF;", "9223372036854775807", 0, ""},
    {"coe hash comment", "radix=10; # decimal\ncoefdata=1,2; # done\n", "1,2", 0, ""},
    {"coe bad radix", "radix=8;\ncoefdata=1;", "", 1, "radix \"8\" is not 10 or 16"},
    {"coe bad hex", "radix=16;\ncoefdata=1F,\n0x10;", "", 3, "\"0x10\" is not a hexadecimal value"},
    {"coe hex too large", "radix=16;\ncoefdata=8000000000000000;", "", 2,
     "\"8000000000000000\" is not a hexadecimal value"},
    {"coe bad decimal", "radix=10;\ncoefdata=1,\n\n1.5;", "", 4, "\"1.5\" is not an integer"},
    {"coe empty value", "coefdata=1,,2;", "", 1, "empty value"},
    {"coe unknown key", "radix=10;\nwidth=16;\ncoefdata=1;", "", 2, "unknown key \"width\""},
    {"coe missing semicolon", "radix=10;\ncoefdata=1,2\n", "", 2, "missing \";\""},
    {"coe no vector", "radix=10;\n", "", 0, "holds no \"coefdata = ...;\""},
    {"coe radix after data", "coefdata=1;\nradix=16;", "", 2, "radix after the coefficients"},
    {"coe two vectors", "coefdata=1;\ncoefdata=2;", "", 2, "a second coefficient vector"},
    {"coe statement without key", "radix=10;\n\n  12;\ncoefdata=1;", "", 3,
     "expected \"key = value;\""},
};

TEST(CoefsFileTest, ReadsEveryTableRow) {
  for (const FileCase& c : kFileCases) {
    SCOPED_TRACE(c.what);
    // The function gets no file name, so it has to tell the two forms apart by the content.
    const std::variant<std::string, FileError> result = CoefsFromFileText(c.content);
    // An empty list marks a row that expects an error, so a row cannot expect an empty list as its
    // result.
    if (c.list.empty()) {
      // The check has to stop the test here, because std::get throws when the variant holds the
      // other type.
      ASSERT_TRUE(std::holds_alternative<FileError>(result));
      EXPECT_EQ(std::get<FileError>(result).line, c.line);
      EXPECT_EQ(std::get<FileError>(result).message, c.message);
    } else {
      // The text after << is evaluated when the check fails, and then the variant does hold a
      // FileError.
      ASSERT_TRUE(std::holds_alternative<std::string>(result))
          << std::get<FileError>(result).message;
      EXPECT_EQ(std::get<std::string>(result), c.list);
    }
  }
}

class CoefsFileOnDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so two tests of this fixture can run at the same time
    // without sharing a folder.
    dir_ = std::filesystem::temp_directory_path() /
           ("ventaric-coefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  // This runs after a failed assertion too, so no folder is left behind.
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& content) {
    const std::filesystem::path path = dir_ / name;
    // Binary mode keeps the line ends as given. The temporary stream closes at the end of this
    // statement, so the file is complete before its path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
  }

  std::filesystem::path dir_;
};

TEST_F(CoefsFileOnDiskTest, ReadsAFileOfEitherForm) {
  const auto list = ReadCoefsFile(Write("taps.txt", "1\n2\n3*\n"));
  ASSERT_TRUE(std::holds_alternative<std::string>(list));
  EXPECT_EQ(std::get<std::string>(list), "1,2,3*");
  const auto coe = ReadCoefsFile(Write("taps.coe", "radix=16;\ncoefdata=ff,1;\n"));
  ASSERT_TRUE(std::holds_alternative<std::string>(coe));
  EXPECT_EQ(std::get<std::string>(coe), "255,1");
}

TEST_F(CoefsFileOnDiskTest, NamesTheFileAndTheLineOfAFault) {
  const std::string path = Write("bad.txt", "1\n\nx\n");
  const auto result = ReadCoefsFile(path);
  ASSERT_TRUE(std::holds_alternative<FileError>(result));
  EXPECT_EQ(FileErrorText(path, std::get<FileError>(result)), path + ":3: \"x\" is not an integer");
}

TEST_F(CoefsFileOnDiskTest, ReportsAFileThatCannotBeRead) {
  const std::string missing = (dir_ / "missing.txt").string();
  const auto absent = ReadCoefsFile(missing);
  ASSERT_TRUE(std::holds_alternative<FileError>(absent));
  // A file that cannot be opened has no line to name, so the path is followed directly by the
  // reason.
  EXPECT_EQ(FileErrorText(missing, std::get<FileError>(absent)), missing + ": cannot be opened");
  // A directory exists and can even be opened for reading on Linux, so it needs a message of its
  // own.
  const auto directory = ReadCoefsFile(dir_.string());
  ASSERT_TRUE(std::holds_alternative<FileError>(directory));
  EXPECT_EQ(std::get<FileError>(directory).message, "is a directory");
}

}  // namespace
}  // namespace ventaric
