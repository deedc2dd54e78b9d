// --interp on the command line and in a batch line: the interpolator's lines and keys, its
// bands at the output rate, and every refusal on one line with exit status 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fixtures/cli_run.h"

namespace ventaric {
namespace {

using testing::CliRun;
using testing::HalfBandWith;
using testing::RunWith;

// The half-band filter by 2: phase 1 is its centre tap alone, a shift; the delay line holds 7
// samples of 16 bits and the commutator 2 words of the 30-bit output, clocked twice per input
// sample. Without --decim an interpolator decimates by 1.
TEST(InterpOptionTest, AnInterpolatorSaysItsPhasesAndCountsItsCommutator) {
  const CliRun table = RunWith(HalfBandWith({"--interp=2"}));
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_NE(table.out.find("#cells        87    40   234   172\n"
                           "weighted      87    40   234   232\n"),
            std::string::npos)
      << table.out;
  EXPECT_TRUE(
      table.out.ends_with("\ninterp    by 2: 2 phases, commutator 2 words of 30 bits, "
                          "output at 2 times the input rate\n"))
      << table.out;
  const std::vector<std::string> without_decim = {"--coefs=-32,0,223,0,-897,0,4034,6656*",
                                                  "--min=-32768", "--max=32767", "--gain=0",
                                                  "--interp=2"};
  EXPECT_EQ(RunWith(without_decim).out, table.out);
  const CliRun json = RunWith(HalfBandWith({"--interp=2", "--form=transposed", "--json"}));
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_NE(json.out.find(R"("interp":2,"commutator_width":30,)"), std::string::npos) << json.out;
  // Each phase's chain is pruned within the limit on its own.
  const CliRun pruned = RunWith(
      HalfBandWith({"--interp=2", "--form=transposed", "--output-bits=16", "--prune=1", "--json"}));
  ASSERT_EQ(pruned.status, 0) << pruned.err;
  EXPECT_NE(pruned.out.find(R"("pruned_bits":)"), std::string::npos) << pruned.out;
  const CliRun all = RunWith(HalfBandWith({"--interp=3", "--form=all"}));
  ASSERT_EQ(all.status, 0) << all.err;
  EXPECT_NE(all.out.find("\ninterp                   3           3           3"), std::string::npos)
      << all.out;
}

// The bands of an interpolator lie below half its output rate: 10 MHz in, by 4, up to 20 MHz.
TEST(InterpOptionTest, BandsAreMeasuredAtTheOutputRate) {
  const CliRun by4 = RunWith(HalfBandWith({"--interp=4", "--stopband=12:20", "--fs=10"}));
  ASSERT_EQ(by4.status, 0) << by4.err;
  EXPECT_NE(by4.out.find("\nstopband  "), std::string::npos) << by4.out;
  const CliRun plain = RunWith(HalfBandWith({"--stopband=12:20", "--fs=10"}));
  EXPECT_EQ(plain.status, 2);
  EXPECT_NE(plain.err.find("lies outside 0 to 5 MHz"), std::string::npos) << plain.err;
}

TEST(InterpOptionTest, RefusesWhatItCannotBuildOnOneLine) {
  const struct {
    std::vector<std::string> args;
    std::string err;
  } rows[] = {
      {{"--interp=0"}, "--interp: \"0\" is not an interpolation factor from 1 to 1024"},
      {{"--interp=1025"}, "--interp: \"1025\" is not an interpolation factor from 1 to 1024"},
      {{"--interp=two"}, "--interp: \"two\" is not an interpolation factor from 1 to 1024"},
      {{"--interp=3", "--decim=2"},
       "--interp: Decimation and interpolation together: one of them must be 1"},
      {{"--interp=2", "--pipeline=1"}, "--pipeline: An interpolator is not pipelined"},
  };
  for (const auto& row : rows) {
    std::vector<std::string> args = {"--coefs=1,2,3", "--min=-8", "--max=7"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    const CliRun run = RunWith(args);
    EXPECT_EQ(run.status, 2) << row.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "ventaric-cli: " + row.err + "\n");
  }
}

// A batch line interpolates as the option does, decimating by 1 unless it says otherwise, and
// its faults are placed at its key.
TEST(InterpOptionTest, ABatchLineInterpolatesAndPlacesItsFault) {
  const CliRun option = RunWith(HalfBandWith({"--interp=3", "--json"}));
  const CliRun batch = RunWith({"--min=-32768", "--max=32767", "--gain=0", "--batch"},
                               R"({"coefs":"-32,0,223,0,-897,0,4034,6656*","interp":3})"
                               "\n"
                               R"({"coefs":"1,2,3","interp":3,"decim":2})"
                               "\n"
                               R"({"coefs":"1,2,3","interp":"0"})"
                               "\n");
  ASSERT_EQ(batch.status, 0) << batch.err;
  EXPECT_EQ(batch.out, option.out +
                           R"({"error":"Decimation and interpolation together: one of them must )"
                           R"(be 1","field":"interp"})"
                           "\n"
                           R"({"error":"\"0\" is not an interpolation factor from 1 to 1024",)"
                           R"("field":"interp"})"
                           "\n");
}

}  // namespace
}  // namespace ventaric
