// --pipeline and --clock on the command line and in a batch line: the pipelined estimate's
// lines, and every refusal on one line with exit status 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fixtures/cli_run.h"

namespace ventaric {
namespace {

using testing::CliRun;
using testing::RunWith;

using testing::HalfBandWith;

// A pipelined estimate has more flip-flops than the plain one and says its depth and latency,
// in the table of one form, beside the other forms, and in JSON.
TEST(PipelineOptionTest, APipelinedEstimateSaysItsDepthAndLatency) {
  const CliRun plain = RunWith(HalfBandWith({"--form=transposed", "--json"}));
  const CliRun piped = RunWith(HalfBandWith({"--form=transposed", "--pipeline=2", "--json"}));
  ASSERT_EQ(piped.status, 0) << piped.err;
  EXPECT_NE(piped.out.find(R"("pipeline":2,"latency":1,)"), std::string::npos) << piped.out;
  EXPECT_EQ(plain.out.find(R"("pipeline")"), std::string::npos) << plain.out;
  const CliRun table = RunWith(HalfBandWith({"--form=transposed", "--pipeline=2"}));
  EXPECT_TRUE(table.out.ends_with("\npipeline  every 2 adder levels, latency 1 cycle\n"))
      << table.out;
  const CliRun all = RunWith(HalfBandWith({"--form=all", "--pipeline=1"}));
  ASSERT_EQ(all.status, 0) << all.err;
  const size_t row = all.out.find("\npipeline ");
  ASSERT_NE(row, std::string::npos) << all.out;
  const std::string pipeline = all.out.substr(row + 1, all.out.find('\n', row + 1) - row - 1);
  EXPECT_TRUE(pipeline.ends_with("1 level     1 level     1 level")) << pipeline;
  EXPECT_NE(all.out.find("\nlatency "), std::string::npos) << all.out;
}

// With a library, auto meets a clock the filter reaches pipelined, and refuses one it does not,
// saying how near it comes.
TEST(PipelineOptionTest, AutoMeetsAClockOrSaysHowNearItComes) {
  const CliRun met =
      RunWith(HalfBandWith({"--liberty=osu018", "--pipeline=auto", "--clock=150", "--json"}));
  ASSERT_EQ(met.status, 0) << met.err;
  EXPECT_NE(met.out.find(R"("pipeline":)"), std::string::npos) << met.out;
  const CliRun beyond =
      RunWith(HalfBandWith({"--liberty=osu018", "--pipeline=auto", "--clock=900"}));
  EXPECT_EQ(beyond.status, 2);
  EXPECT_EQ(beyond.out, "");
  EXPECT_TRUE(beyond.err.starts_with(
      "ventaric-cli: --clock: no pipelining of the direct form reaches 900.0 MHz; at its "
      "fastest, "))
      << beyond.err;
  EXPECT_NE(beyond.err.find(", the carry chain of its widest adder), at most "), std::string::npos)
      << beyond.err;
}

// A batch line pipelines as the options do, and a fault is placed at its key.
TEST(PipelineOptionTest, ABatchLinePipelinesAndPlacesItsFault) {
  const CliRun option = RunWith(HalfBandWith({"--form=transposed", "--pipeline=2", "--json"}));
  const CliRun batch = RunWith(HalfBandWith({"--batch"}),
                               "{\"form\":\"transposed\",\"pipeline\":2}\n"
                               "{\"pipeline\":\"auto\",\"clock\":100}\n");
  ASSERT_EQ(batch.status, 0) << batch.err;
  const size_t first_end = batch.out.find('\n') + 1;
  EXPECT_EQ(batch.out.substr(0, first_end), option.out);
  EXPECT_EQ(batch.out.substr(first_end),
            "{\"error\":\"auto needs --liberty: the clock is met with a library's delays\","
            "\"field\":\"pipeline\"}\n");
}

TEST(PipelineOptionTest, RefusesWhatCannotBePipelined) {
  struct Row {
    std::vector<std::string> args;
    std::string err;
  };
  const Row rows[] = {
      {{"--pipeline=0"},
       "--pipeline: \"0\" is not a number of adder levels per stage from 1 to 64, nor auto"},
      {{"--pipeline=fast"},
       "--pipeline: \"fast\" is not a number of adder levels per stage from 1 to 64, nor auto"},
      {{"--pipeline=auto", "--liberty=osu018"},
       "--pipeline: auto needs --clock, the rate to meet in MHz"},
      {{"--pipeline=auto", "--clock=100"},
       "--pipeline: auto needs --liberty: the clock is met with a library's delays"},
      {{"--clock=100"}, "--clock: only --pipeline auto takes a clock to meet"},
      {{"--pipeline=auto", "--clock=-5", "--liberty=osu018"},
       "--clock: \"-5\" is not a clock rate in MHz above 0 and at most 1000000"},
  };
  for (const Row& row : rows) {
    const CliRun run = RunWith(HalfBandWith(row.args));
    EXPECT_EQ(run.status, 2) << row.err;
    EXPECT_EQ(run.out, "") << row.err;
    EXPECT_EQ(run.err, "ventaric-cli: " + row.err + "\n");
  }
}

}  // namespace
}  // namespace ventaric
