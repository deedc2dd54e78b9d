// --block and its bounds on the command line and in a batch line.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fixtures/cli_run.h"
#include "tests/fixtures/temp_dir_test.h"

namespace ventaric {
namespace {

using testing::CliRun;
using testing::RunWith;

using testing::SmallFilterWith;

TEST(BlockOptionTest, RefusesBadBlockOptionsWithOneLine) {
  const struct {
    std::vector<std::string> args;
    std::string err;
  } rows[] = {
      {{"--form=transposed", "--block=fast"},
       "ventaric-cli: --block: \"fast\" is not cse, depth, adders, cells or exact\n"},
      {{"--block=adders"}, "ventaric-cli: --block: the direct form has no multiplier block\n"},
      {{"--block-depth=3"},
       "ventaric-cli: --block-depth: only the adders, cells and exact blocks take a depth "
       "bound\n"},
      {{"--form=both", "--block=adders", "--block-depth=0"},
       "ventaric-cli: --block-depth: \"0\" is not a whole number of adders from 1 to 62\n"},
      {{"--form=both", "--block=adders", "--block-depth=63"},
       "ventaric-cli: --block-depth: \"63\" is not a whole number of adders from 1 to 62\n"},
      {{"--form=transposed", "--block=adders", "--block-depth=1"},
       "ventaric-cli: --block-depth: 1 is below the coefficients' minimal adder depth 2\n"},
      {{"--form=transposed", "--block=exact", "--block-time=0"},
       "ventaric-cli: --block-time: \"0\" is not a number of seconds above 0 and at most "
       "86400\n"},
      {{"--form=transposed", "--block=cse", "--block-time=5"},
       "ventaric-cli: --block-time: only the exact block takes a time limit\n"},
  };
  for (const auto& row : rows) {
    const CliRun run = RunWith(SmallFilterWith(row.args));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, row.err);
  }
}

// A batch line chooses its block by its keys; a fault names the key.
TEST(BlockOptionTest, ABatchLineChoosesItsBlock) {
  const std::string input = R"({"id":1,"form":"transposed","block":"cse"})"
                            "\n"
                            R"({"id":2,"form":"transposed","block":"adders","block_depth":"x"})"
                            "\n"
                            R"({"id":3,"block":"depth"})"
                            "\n";
  const CliRun run = RunWith(SmallFilterWith({"--batch"}), input);
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<nlohmann::json> lines;
  std::istringstream out(run.out);
  for (std::string line; std::getline(out, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["block"], "cse");
  EXPECT_EQ(lines[1]["field"], "block_depth");
  EXPECT_EQ(lines[1]["error"], "\"x\" is not a whole number of adders from 1 to 62");
  EXPECT_EQ(lines[2]["field"], "block");
  EXPECT_EQ(lines[2]["error"], "the direct form has no multiplier block");
}

// A sweep of the transposed form takes the block for every word length.
TEST(BlockOptionTest, ASweepTakesTheBlock) {
  const CliRun run =
      RunWith({"--coefs=0.1,-0.3,0.7,-0.3,0.1", "--min=-128", "--max=127", "--gain=0", "--decim=1",
               "--sweep-bits=6:8", "--form=transposed", "--block=adders", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream out(run.out);
  int lines = 0;
  for (std::string line; std::getline(out, line); ++lines)
    EXPECT_EQ(nlohmann::json::parse(line)["block"], "adders") << line;
  EXPECT_EQ(lines, 3);
}

// An exact block says what it proved: {11, 19} needs 3 adders (3, then 11 and 19 from 3), which
// the search proves; with a millisecond it gives the heuristics' block unproven, never more
// adders than the fewest-adders block.
TEST(BlockOptionTest, AnExactBlockSaysWhatItProved) {
  const CliRun proven = RunWith({"--coefs=11,19,0,19,11", "--min=-128", "--max=127", "--gain=0",
                                 "--decim=1", "--form=transposed", "--block=exact", "--structure"});
  ASSERT_EQ(proven.status, 0) << proven.err;
  EXPECT_NE(proven.out.find("Multiplier block 3 adders (adder depth 2), lower bound 2, chosen by "
                            "exact (proven optimal); structural 3 adders\n"),
            std::string::npos)
      << proven.out;
  const std::vector<std::string> lowpass = {"--coefs-file=" VENTARIC_LOWPASS63,
                                            "--quantize=12",
                                            "--min=-128",
                                            "--max=127",
                                            "--gain=0",
                                            "--decim=1",
                                            "--form=transposed",
                                            "--structure",
                                            "--json"};
  std::vector<std::string> hurried = lowpass;
  hurried.insert(hurried.end(), {"--block=exact", "--block-time=0.001"});
  std::vector<std::string> adders = lowpass;
  adders.push_back("--block=adders");
  const CliRun exact = RunWith(hurried);
  const CliRun fewest = RunWith(adders);
  ASSERT_EQ(exact.status, 0) << exact.err;
  const nlohmann::json block = nlohmann::json::parse(exact.out)["structure"]["multiplier_block"];
  EXPECT_EQ(block["method"], "exact");
  EXPECT_EQ(block["proven"], false);
  EXPECT_GT(block["gap"], 0);
  EXPECT_LE(block["adders"],
            nlohmann::json::parse(fewest.out)["structure"]["multiplier_block"]["adders"]);
}

class BlockGraphTest : public testing::TempDirTest {
 protected:
  std::string WriteGraph(const std::string& name, const std::string& text) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path) << text;
    return path;
  }
};

// The block written back by --structure --json is read by --block-graph to the same estimate.
TEST_F(BlockGraphTest, AGraphWrittenBackGivesTheSameEstimate) {
  const CliRun written = RunWith(SmallFilterWith({"--form=transposed", "--structure", "--json"}));
  ASSERT_EQ(written.status, 0) << written.err;
  const nlohmann::json chosen = nlohmann::json::parse(written.out);
  const std::string graph = chosen["structure"]["multiplier_block"]["graph"];
  EXPECT_TRUE(graph.starts_with("{{'A',[3],1,[1],0,1,[1],0,0},")) << graph;
  const CliRun read = RunWith(SmallFilterWith(
      {"--form=transposed", "--json", "--block-graph=" + WriteGraph("block.ag", graph)}));
  ASSERT_EQ(read.status, 0) << read.err;
  const nlohmann::json again = nlohmann::json::parse(read.out);
  EXPECT_EQ(again["block"], "graph");
  EXPECT_EQ(again["cells"], chosen["cells"]);
}

TEST_F(BlockGraphTest, RefusesAGraphThatIsNotReadOrMissesACoefficient) {
  const std::string partial = WriteGraph("partial.ag", "{{'A',[3],1,[1],0,1,[1],0,0}}");
  const std::string broken = WriteGraph("broken.ag", "{{'A',[3],1,[1],0}");
  const struct {
    std::vector<std::string> args;
    std::string err;
  } rows[] = {
      {{"--block-graph=" + partial},
       "ventaric-cli: --block-graph: the graph does not form the coefficient -13\n"},
      {{"--block-graph=" + partial, "--block=depth"},
       "ventaric-cli: --block-graph: cannot be combined with --block\n"},
      {{"--block-graph=" + (dir_ / "none.ag").string()},
       "ventaric-cli: --block-graph: " + (dir_ / "none.ag").string() + ": cannot be opened\n"},
  };
  for (const auto& row : rows) {
    std::vector<std::string> args = row.args;
    args.push_back("--form=transposed");
    const CliRun run = RunWith(SmallFilterWith(args));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, row.err);
  }
  const CliRun unread = RunWith(SmallFilterWith({"--form=transposed", "--block-graph=" + broken}));
  EXPECT_EQ(unread.status, 2);
  EXPECT_TRUE(unread.err.starts_with("ventaric-cli: --block-graph: " + broken + ": "))
      << unread.err;
}

}  // namespace
}  // namespace ventaric
