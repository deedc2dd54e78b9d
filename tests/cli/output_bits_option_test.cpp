// --output-bits and --rounding on the command line, in a batch line and in a sweep.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/fixtures/cli_run.h"

namespace ventaric {
namespace {

using testing::CliRun;
using testing::RunWith;
using Json = nlohmann::json;

using testing::SmallFilterWith;

TEST(OutputBitsOptionTest, RefusesBadOutputWordsWithOneLine) {
  const struct {
    std::vector<std::string> args;
    std::string err;
  } rows[] = {
      {{"--output-bits=0"},
       "ventaric-cli: --output-bits: \"0\" is not a number of bits from 1 to 62\n"},
      {{"--output-bits=16"},
       "ventaric-cli: --output-bits: Output bits 16 exceed the full output width of 15 bits\n"},
      {{"--form=all", "--output-bits=63"},
       "ventaric-cli: --output-bits: \"63\" is not a number of bits from 1 to 62\n"},
      {{"--output-bits=8", "--rounding=nearest"},
       "ventaric-cli: --rounding: \"nearest\" is not truncate, round or convergent\n"},
      {{"--rounding=round"}, "ventaric-cli: --rounding: needs output bits to round to\n"},
      {{"--output-bits=1", "--rounding=convergent"},
       "ventaric-cli: --output-bits: Convergent rounding keeps at least 2 bits of a signed "
       "output\n"},
  };
  for (const auto& row : rows) {
    const CliRun run = RunWith(SmallFilterWith(row.args));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, row.err);
  }
}

// The output cut is reported in the table and in JSON; only the output adder changes, and
// rounding half to even adds the tie's gates to rounding half up: an inverter per dropped bit
// and one more, a half adder per dropped bit.
TEST(OutputBitsOptionTest, ReportsTheCutAndCountsItsCells) {
  const CliRun table =
      RunWith(SmallFilterWith({"--form=transposed", "--output-bits=8", "--rounding=convergent"}));
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_NE(table.out.find("\noutput    15 bits\nkept      8 of 15 bits, convergent\n"
                           "error     max 0.5 LSB (0.00195 of full scale), noise 0.0833 LSB^2, "
                           "SNR 49.9 dB\n"),
            std::string::npos)
      << table.out;
  const auto json_of = [](const std::string& rounding) {
    const CliRun run = RunWith(SmallFilterWith(
        {"--json", "--form=transposed", "--output-bits=8", "--rounding=" + rounding}));
    EXPECT_EQ(run.status, 0) << run.err;
    return Json::parse(run.out);
  };
  const Json truncated = json_of("truncate");
  const Json round = json_of("round");
  const Json even = json_of("convergent");
  EXPECT_EQ(truncated["output_bits"], 8);
  EXPECT_EQ(truncated["full_output_bits"], 15);
  EXPECT_EQ(truncated["rounding"], "truncate");
  EXPECT_DOUBLE_EQ(truncated["max_error_lsb"].get<double>(), 1.0 - 1.0 / 128);
  EXPECT_DOUBLE_EQ(round["max_error_lsb"].get<double>(), 0.5);
  EXPECT_LT(truncated["snr_db"].get<double>(), round["snr_db"].get<double>());
  EXPECT_EQ(even["cells"][0].get<int>(), round["cells"][0].get<int>() + 8);
  EXPECT_EQ(even["cells"][1].get<int>(), round["cells"][1].get<int>() + 7);
  EXPECT_EQ(even["cells"][2], round["cells"][2]);
  EXPECT_EQ(even["cells"][3], round["cells"][3]);
  const CliRun plain = RunWith(SmallFilterWith({"--json", "--form=transposed"}));
  EXPECT_EQ(Json::parse(plain.out).count("output_bits"), 0U);
}

// A batch line takes the keys output_bits and rounding, or the command line's; a fault names
// the key.
TEST(OutputBitsOptionTest, ABatchLineChoosesItsOutputWord) {
  const CliRun single = RunWith(
      SmallFilterWith({"--json", "--form=transposed", "--output-bits=9", "--rounding=round"}));
  const CliRun batch =
      RunWith(SmallFilterWith({"--batch", "--output-bits=9"}),
              "{\"form\":\"transposed\",\"rounding\":\"round\"}\n{\"output_bits\":16}\n"
              "{\"output_bits\":\"0\"}\n{\"output_bits\":12,\"rounding\":\"up\"}\n");
  ASSERT_EQ(batch.status, 0) << batch.err;
  EXPECT_EQ(batch.out, single.out +
                           "{\"error\":\"Output bits 16 exceed the full output width of 15 bits\","
                           "\"field\":\"output_bits\"}\n"
                           "{\"error\":\"\\\"0\\\" is not a number of bits from 1 to 62\","
                           "\"field\":\"output_bits\"}\n"
                           "{\"error\":\"\\\"up\\\" is not truncate, round or convergent\","
                           "\"field\":\"rounding\"}\n");
}

// A sweep keeps the output bits at every word length and shows the error's columns.
TEST(OutputBitsOptionTest, ASweepShowsTheErrorOfEveryWordLength) {
  const CliRun run = RunWith({"--coefs=0.1,0.5,0.1", "--min=-128", "--max=127", "--sweep-bits=6:7",
                              "--output-bits=8", "--rounding=round"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("power/uW  maxerr/LSB  SNR/dB\n"), std::string::npos) << run.out;
  // The same figures at every word length: the error follows from the kept bits alone.
  EXPECT_NE(run.out.find("         0.5    49.9\n   7 "), std::string::npos) << run.out;
  EXPECT_TRUE(run.out.ends_with("         0.5    49.9\n")) << run.out;
}

}  // namespace
}  // namespace ventaric
