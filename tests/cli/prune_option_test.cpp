// --prune on the command line and in a batch line: its refusals, the bound in the error line and
// in JSON, the flip-flops it saves.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fixtures/cli_run.h"

namespace ventaric {
namespace {

using testing::CliRun;
using testing::RunWith;
using Json = nlohmann::json;

using testing::SmallFilterWith;

TEST(PruneOptionTest, RefusesAPruningItCannotDoWithOneLine) {
  const struct {
    std::vector<std::string> args;
    std::string err;
  } rows[] = {
      {{"--form=transposed", "--prune=1"},
       "ventaric-cli: --prune: needs output bits to bound the error of\n"},
      {{"--form=transposed", "--output-bits=8", "--prune=0"},
       "ventaric-cli: --prune: \"0\" is not a positive number of output LSBs\n"},
      {{"--form=transposed", "--output-bits=8", "--prune=-1"},
       "ventaric-cli: --prune: \"-1\" is not a positive number of output LSBs\n"},
      {{"--form=transposed", "--output-bits=8", "--prune=one"},
       "ventaric-cli: --prune: \"one\" is not a positive number of output LSBs\n"},
      {{"--form=direct", "--output-bits=8", "--prune=1"},
       "ventaric-cli: --prune: the direct form has no partial-sum registers to prune\n"},
      {{"--form=folded", "--output-bits=8", "--prune=1"},
       "ventaric-cli: --prune: the folded form has no partial-sum registers to prune\n"},
      {{"--form=transposed", "--output-bits=8", "--prune=0.9"},
       "ventaric-cli: --prune: Prune 0.9 cannot be met: the rounding alone errs by 0.9921875 "
       "LSB\n"},
      {{"--form=all", "--output-bits=8", "--rounding=round", "--prune=0.25"},
       "ventaric-cli: --prune: Prune 0.25 cannot be met: the rounding alone errs by 0.5 LSB\n"},
  };
  for (const auto& row : rows) {
    const CliRun run = RunWith(SmallFilterWith(row.args));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, row.err);
  }
}

// Rounding half up to 8 of 15 bits errs by 1/2 + (loss - 1) / 128 LSB: within 1 LSB the three
// registers lose at most 65 units, 31 + 15 + 15 with drops of 5, 4 and 4 bits (one more bit
// would lose 16 more); every dropped bit is a flip-flop less, as no tap is zero.
TEST(PruneOptionTest, ReportsTheBoundAndTheDropsAndSavesTheirFlipFlops) {
  const std::vector<std::string> asked = {"--form=transposed", "--output-bits=8",
                                          "--rounding=round"};
  std::vector<std::string> pruned_args = asked;
  pruned_args.push_back("--prune=1");
  const CliRun table = RunWith(SmallFilterWith(pruned_args));
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_NE(table.out.find("; pruned: 1 partial-sum register drops 5 bits, 2 drop 4 bits, total "
                           "error at most 0.96875 output LSB\n"),
            std::string::npos)
      << table.out;
  pruned_args.push_back("--json");
  std::vector<std::string> whole_args = asked;
  whole_args.push_back("--json");
  const Json pruned = Json::parse(RunWith(SmallFilterWith(pruned_args)).out);
  const Json whole = Json::parse(RunWith(SmallFilterWith(whole_args)).out);
  EXPECT_EQ(pruned["prune_lsb"], 1.0);
  EXPECT_EQ(pruned["pruned_registers"], 3);
  EXPECT_EQ(pruned["pruned_bits"], 13);
  EXPECT_EQ(pruned["max_error_lsb"], 0.96875);
  EXPECT_GT(pruned["noise_lsb2"].get<double>(), whole["noise_lsb2"].get<double>());
  EXPECT_EQ(whole["cells"][3].get<int>() - pruned["cells"][3].get<int>(), 13);
  EXPECT_EQ(whole.count("prune_lsb"), 0U);
}

// With every form the transposed one is pruned and the direct and folded ones are not.
TEST(PruneOptionTest, EveryFormPrunesOnlyTheTransposedChains) {
  const CliRun run = RunWith(SmallFilterWith(
      {"--form=all", "--output-bits=8", "--rounding=round", "--prune=1", "--json"}));
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream lines(run.out);
  std::string line;
  int forms = 0;
  while (std::getline(lines, line)) {
    const Json json = Json::parse(line);
    const bool transposed = json["form"] == "transposed";
    EXPECT_EQ(json.count("pruned_bits"), transposed ? 1U : 0U) << line;
    EXPECT_EQ(json["max_error_lsb"], transposed ? 0.96875 : 0.5) << line;
    ++forms;
  }
  EXPECT_EQ(forms, 3);
  // The table gives the pruned form's error on a line of its own.
  const CliRun table =
      RunWith(SmallFilterWith({"--form=all", "--output-bits=8", "--rounding=round", "--prune=1"}));
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_NE(table.out.find("\nerror         max 0.5 LSB"), std::string::npos) << table.out;
  EXPECT_NE(table.out.find("\ntransposed    max 0.969 LSB"), std::string::npos) << table.out;
  EXPECT_EQ(table.out.find("\nfolded "), std::string::npos) << table.out;
}

// A batch line takes the key prune, or the command line's.
TEST(PruneOptionTest, ABatchLineChoosesItsPruning) {
  const CliRun single = RunWith(SmallFilterWith(
      {"--json", "--form=transposed", "--output-bits=8", "--rounding=round", "--prune=0.75"}));
  const CliRun batch = RunWith(SmallFilterWith({"--batch", "--output-bits=8", "--rounding=round"}),
                               "{\"form\":\"transposed\",\"prune\":0.75}\n"
                               "{\"form\":\"transposed\",\"prune\":\"-2\"}\n");
  ASSERT_EQ(batch.status, 0) << batch.err;
  EXPECT_EQ(batch.out, single.out +
                           "{\"error\":\"\\\"-2\\\" is not a positive number of output LSBs\","
                           "\"field\":\"prune\"}\n");
}

}  // namespace
}  // namespace ventaric
