#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_cli.h"
#include "tests/fixtures/cli_run.h"

namespace ventaric {
namespace {

namespace fs = std::filesystem;

using testing::CliRun;
using testing::RunWith;

std::string ReadAll(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

class VerilogOptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "ventaric-cli-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

TEST_F(VerilogOptionTest, WritesTheNetlistOfTheFilterTheOptionsDescribe) {
  const fs::path file = folder_ / "taps.v";
  std::ofstream(file) << "an older file";
  const CliRun run = RunWith({"--coefs", "5,5", "--min", "-8", "--max", "7", "--decim", "1",
                              "--gain", "0", "--json", "--verilog", file.string()});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(run.out.starts_with(R"({"cells":[4,2,7,4],)")) << run.out;
  const std::string text = ReadAll(file);
  for (const char* expected : {"// Cells: INV 4, HA 2, FA 7, FF 4.\n", "module fir (\n",
                               "  input signed [3:0] x,\n", "  INV in_inv (.a(x[3])"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  }
  EXPECT_EQ(FilesIn(folder_), std::vector<std::string>{"taps.v"});
}

TEST_F(VerilogOptionTest, RefusesAPathItCannotWriteAndLeavesNoFile) {
  struct Row {
    std::string path;
    std::string err;
  };
  const std::string missing = (folder_ / "no-such-folder" / "f.v").string();
  const Row rows[] = {
      {missing, "ventaric-cli: --verilog: \"" + missing + "\" cannot be written\n"},
      {folder_.string(),
       "ventaric-cli: --verilog: \"" + folder_.string() + "\" cannot be written\n"},
  };
  for (const Row& row : rows) {
    const CliRun run = RunWith({"--verilog", row.path});
    EXPECT_EQ(run.status, 2) << row.path;
    EXPECT_EQ(run.out, "") << row.path;
    EXPECT_EQ(run.err, row.err) << row.path;
  }
  EXPECT_TRUE(FilesIn(folder_).empty());
}

TEST_F(VerilogOptionTest, RefusesAFilterTooLargeToEstimate) {
  std::string list = "0x55555555";
  for (int i = 1; i < 129; ++i) list += ",0x55555555";  // beyond the pattern budget
  const CliRun run = RunWith({"--coefs", list, "--verilog", (folder_ / "f.v").string()});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("Filter too large to estimate"), std::string::npos) << run.err;
  EXPECT_TRUE(FilesIn(folder_).empty());
}

TEST_F(VerilogOptionTest, RefusesAFilterWhoseSumsAreTooWide) {
  const CliRun run = RunWith(
      {"--coefs", "0x1000000000000000,7", "--max", "255", "--verilog", (folder_ / "f.v").string()});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "ventaric-cli: --verilog: Filter too wide to build: a sum needs more than 62 bits\n");
  EXPECT_TRUE(FilesIn(folder_).empty());
}

TEST_F(VerilogOptionTest, CannotBeCombinedWithBatch) {
  const CliRun run = RunWith({"--batch", "--verilog", (folder_ / "f.v").string()});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "ventaric-cli: --batch: --verilog cannot be combined with it\n");
}

TEST(BuiltCountsInTheReport, StandBesideTheEstimateWithTheReason) {
  const std::vector<std::string> filter = {"--coefs", "-11,-11", "--max",   "255",
                                           "--gain",  "0",       "--decim", "1"};
  std::vector<std::string> text_args = filter;
  text_args.push_back("--structure");
  const CliRun text = RunWith(text_args);
  EXPECT_EQ(text.status, 0);
  EXPECT_NE(text.out.find("  built             22         9        23         8\n  built "
                          "differs: exact constants of subtracted and signed sums change adder "
                          "out\n"),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("INV 13, HA 9, FA 16 (built: INV 13, HA 8, FA 16)"), std::string::npos)
      << text.out;

  std::vector<std::string> json_args = text_args;
  json_args.push_back("--json");
  const CliRun json = RunWith(json_args);
  ASSERT_EQ(json.status, 0);
  const auto structure = nlohmann::json::parse(json.out)["structure"];
  EXPECT_EQ(structure["built"]["cells"], nlohmann::json::parse("[22,9,23,8]"));
  EXPECT_EQ(structure["built"]["reason"],
            "exact constants of subtracted and signed sums change adder out");
  const auto& out = structure["adders"].back();
  EXPECT_EQ(out["cells"], nlohmann::json::parse("[13,9,16]"));
  EXPECT_EQ(out["built_cells"], nlohmann::json::parse("[13,8,16]"));
}

}  // namespace
}  // namespace ventaric
