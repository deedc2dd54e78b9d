#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "cli/run_cli.h"
#include "tests/fixtures/cli_run.h"

namespace ventaric {
namespace {

using testing::CliRun;
using testing::RunWith;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(StructureOption, PrintsTheReportAfterTheTable) {
  const CliRun run = RunWith({"--structure"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.rfind("             INV    HA    FA    FF\n", 0), 0U);
  EXPECT_NE(run.out.find("\n  s12 = -t8 - t2\n"), std::string::npos);
  EXPECT_NE(run.out.find("Adder count 10, adder depth 6, cell depth 13\n"), std::string::npos);
}

TEST(StructureOption, AddsAStructureObjectToTheJson) {
  const CliRun run = RunWith({"--json", "--structure"});
  ASSERT_EQ(run.status, 0);
  const auto json = nlohmann::json::parse(run.out);
  EXPECT_EQ(json["cells"], nlohmann::json::parse("[11,11,13,12]"));
  const auto& structure = json["structure"];
  EXPECT_EQ(structure["adder_count"], 10);
  EXPECT_EQ(structure["adder_depth"], 6);
  EXPECT_EQ(structure["totals"]["cells"], json["cells"]);
  EXPECT_EQ(structure["totals"]["weighted"], json["weighted"]);
  EXPECT_EQ(structure["adders"][1]["name"], "s12");
  EXPECT_EQ(structure["adders"][1]["terms"][0],
            nlohmann::json::parse(R"({"source":"t8","shift":0,"subtracted":true})"));
  EXPECT_EQ(structure["adders"][3]["name"], "out");
  EXPECT_EQ(structure["registers"]["ff"], 12);
  EXPECT_EQ(structure["taps"][2]["digits"], "-2^4 -2^3 -2^0");
}

TEST(StructureOption, ABatchLineMayAskForTheStructure) {
  const auto with =
      nlohmann::json::parse(BatchLine(R"({"decim":"1","structure":true})", WindowDefaults()));
  EXPECT_EQ(with["structure"]["registers"]["decimator_words"], 0);
  const auto without = nlohmann::json::parse(BatchLine(R"({"structure":false})", WindowDefaults()));
  EXPECT_FALSE(without.contains("structure"));
  const auto wrong = nlohmann::json::parse(BatchLine(R"({"structure":"yes"})", WindowDefaults()));
  EXPECT_EQ(wrong["field"], "structure");
  std::string ones = "1";
  for (int i = 1; i < 65537; ++i) ones += ",1";
  const auto large = nlohmann::json::parse(
      BatchLine(R"({"id":7,"structure":true,"coefs":")" + ones + "\"}", WindowDefaults()));
  EXPECT_EQ(large, nlohmann::json::parse(R"({"id":7,"error":"Filter too large to report: 65540 )"
                                         R"(graph nodes, more than 65536",)"
                                         R"("field":"structure"})"));
}

// The control cells of coefficients 1,2,3 on 0..1: decimated, 3 taps of 1 bit load through
// enables and a reset puts a multiplexer before each of the 4 flip-flops (2 without
// decimation); the four counts leave them out, and a filter with neither has no such line.
TEST(StructureOption, CountsTheControlCellsApart) {
  struct Case {
    std::vector<std::string> args;
    std::string line;  ///< empty: no control line
    std::string json;  ///< the structure's "control_cells", "null" for none
  };
  const std::string verilog =
      (std::filesystem::temp_directory_path() / "ventaric-control.v").string();
  const Case cases[] = {
      {{"--decim", "1"}, "", "null"},
      {{"--decim", "2"},
       "Control cells MUX 3 (enable 3, reset 0), INV 0; not in the four counts\n",
       R"({"mux":3,"inv":0,"enable_mux":3,"reset_mux":0})"},
      {{"--decim", "2", "--reset", "--verilog", verilog},
       "Control cells MUX 7 (enable 3, reset 4), INV 0; not in the four counts\n",
       R"({"mux":7,"inv":0,"enable_mux":3,"reset_mux":4})"},
      {{"--decim", "1", "--reset", "--verilog", verilog},
       "Control cells MUX 2 (enable 0, reset 2), INV 0; not in the four counts\n",
       R"({"mux":2,"inv":0,"enable_mux":0,"reset_mux":2})"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--coefs", "1,2,3", "--min", "0", "--max", "1", "--structure"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun text = RunWith(args);
    ASSERT_EQ(text.status, 0) << text.err;
    if (c.line.empty()) {
      EXPECT_EQ(text.out.find("Control cells"), std::string::npos) << text.out;
    } else {
      EXPECT_NE(text.out.find("\n" + c.line + "Adder count"), std::string::npos) << text.out;
    }
    args.push_back("--json");
    const CliRun json = RunWith(args);
    ASSERT_EQ(json.status, 0) << json.err;
    const auto structure = nlohmann::json::parse(json.out)["structure"];
    EXPECT_EQ(structure.value("control_cells", nlohmann::json()), nlohmann::json::parse(c.json))
        << json.out;
  }
  std::filesystem::remove(verilog);
}

TEST(DotOption, WritesTheAdderGraphWhole) {
  const std::filesystem::path dir = ::testing::TempDir() + "/dot-option";
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "adders.dot";
  const CliRun run = RunWith({"--dot", file.string()});
  EXPECT_EQ(run.status, 0);
  const std::string dot = ReadFile(file);
  EXPECT_EQ(dot.rfind("digraph adders {\n", 0), 0U);
  EXPECT_EQ(dot.substr(dot.size() - 2), "}\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "no temporary left";
}

TEST(DotOption, AnUnwritablePathIsAnError) {
  const CliRun run = RunWith({"--dot", "/nonexistent-folder/adders.dot"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "ventaric-cli: --dot: \"/nonexistent-folder/adders.dot\" cannot be written: No such "
            "file or directory\n");
}

}  // namespace
}  // namespace ventaric
