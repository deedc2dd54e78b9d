/*
 * Checks the --meet search on one fixed lowpass filter: which circuit forms it tries and how it
 * refuses. Both tests build their arguments with Lowpass, which supplies the coefficients, input
 * range, decimation and bands, and add the limits or options of the case. Successful runs are
 * judged by the candidates in their JSON, refused ones by their exact error line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/fixtures/cli_run.h"

namespace ventaric {
namespace {

using testing::RunWith;

// The SciPy lowpass at 10 MHz on a signed 8-bit input: stopband from 1.5 MHz, passband to 1.
std::vector<std::string> Lowpass(std::vector<std::string> more) {
  // The coefficient path is a macro that must expand to a string literal, since it is joined to
  // the option at compile time.
  std::vector<std::string> args = {"--meet",        "--coefs-file=" VENTARIC_LOWPASS63,
                                   "--min=-128",    "--max=127",
                                   "--decim=1",     "--stopband=1.5:5",
                                   "--passband=0:1"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(MeetOption, TriesOnlyTheFormsThatFormNames) {
  for (const char* form : {"folded", "transposed"}) {
    SCOPED_TRACE(form);
    const auto run = RunWith(Lowpass(
        {"--min-attenuation=40", "--max-ripple=0.5", std::string("--form=") + form, "--json"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json outcome = nlohmann::json::parse(run.out);
    // An empty list would let the loop below pass without checking a single form.
    ASSERT_FALSE(outcome["candidates"].empty());
    for (const nlohmann::json& c : outcome["candidates"]) EXPECT_EQ(c["form"], form);
  }
  // Without --form every form is tried; the transposed form's full-rate variant only with
  // decimation, where it is another circuit.
  const auto every = RunWith(Lowpass({"--min-attenuation=40", "--max-ripple=0.5", "--json"}));
  ASSERT_EQ(every.status, 0) << every.err;
  EXPECT_NE(every.out.find(R"("form":"folded")"), std::string::npos);
  EXPECT_EQ(every.out.find(R"("form":"transposed-full-rate")"), std::string::npos);
  std::vector<std::string> decimating =
      Lowpass({"--min-attenuation=40", "--max-ripple=0.5", "--json"});
  // Replaces whole arguments only, so the text has to match the one in Lowpass exactly; otherwise
  // the run would silently stay undecimated.
  std::replace(decimating.begin(), decimating.end(), std::string("--decim=1"),
               std::string("--decim=2"));
  const auto decimated = RunWith(decimating);
  ASSERT_EQ(decimated.status, 0) << decimated.err;
  EXPECT_NE(decimated.out.find(R"("form":"transposed-full-rate")"), std::string::npos);
}

TEST(MeetOption, FailsWithStatusTwoAndOneLine) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // The first case falls short by 70.00 - 57.20 = 12.80 dB. The real-valued filter reaches the
  // same 57.20 dB, so longer coefficients could not help. The last case leaves out --max-ripple,
  // while Lowpass always gives one passband.
  const Case cases[] = {
      {{"--min-attenuation=70", "--max-ripple=0.5"},
       "ventaric-cli: --meet: nothing meets the requirements: at 32 bits, stopband 1 (1.5:5 MHz) "
       "attenuation 57.20 dB, needs at least 70.00 dB (12.80 dB short); the real-valued filter "
       "reaches 57.20 dB\n"},
      {{"--min-attenuation=40", "--max-ripple=0.5", "--pipeline=auto", "--clock=100"},
       "ventaric-cli: --clock: needs --liberty: a library's delays\n"},
      {{"--min-attenuation=40"},
       "ventaric-cli: --max-ripple: gives 0 values for 1 --passband bands: one per band, in the "
       "order given\n"},
  };
  for (const Case& c : cases) {
    const auto run = RunWith(Lowpass(c.args));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace ventaric
