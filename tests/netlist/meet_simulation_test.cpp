// Searches the 63-tap lowpass for the cheapest design that meets its requirements and simulates
// the chosen design's netlist with iverilog against the filter its integers make.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "block/block_choice.h"
#include "hdl_batch.h"
#include "liberty/liberty_file.h"
#include "study/estimate_texts.h"
#include "study/meet_search.h"
#include "syntax/read_inputs.h"
#include "tests/fixtures/lowpass63.h"

namespace ventaric {
namespace {

using testing::Lowpass63;

/// At least 40 dB from 1.5 MHz and at most 0.5 dB ripple to 1 MHz at 10 MHz, on a signed 8-bit
/// input, one output per sample.
MeetRequest LowpassRequest() {
  FieldTexts texts = DefaultTexts();
  texts[static_cast<size_t>(Field::kMin)] = "-128";
  texts[static_cast<size_t>(Field::kMax)] = "127";
  texts[static_cast<size_t>(Field::kDecim)] = "1";
  MeetRequest request;
  request.taps = Lowpass63();
  request.values = ReadValues(texts, {1}).value();
  request.goals.fs_mhz = 10;
  request.goals.stopbands = {{{1.5, 5, {0.15, 0.5}}, 40}};
  request.goals.passbands = {{{0, 1, {0, 0.1}}, 0.5}};
  return request;
}

/// The chosen design as the search estimated it: its integers, form, block and pipelining.
HdlCase ChosenCase(const MeetRequest& request, const MeetOutcome& outcome, std::string name) {
  const MeetCandidate& c = outcome.candidates[*outcome.chosen];
  HdlCase chosen{std::move(name), c.result.trace.params};
  chosen.form = c.form;
  chosen.block = BlockChoiceOf(c.block.value_or(BlockMethod::kDepth));
  if (request.clock_hz) chosen.pipelining = {0, request.clock_hz, request.timing};
  return chosen;
}

TEST(MeetSimulation, TheChosenDesignComputesItsFilterWithAndWithoutAClock) {
  const Expected<LibraryFigures> osu018 = LibertyCellFigures("osu018", {});
  ASSERT_TRUE(osu018.has_value()) << LibertyErrorText(osu018.error());
  MeetRequest plain = LowpassRequest();
  MeetRequest clocked = LowpassRequest();
  clocked.timing = osu018.value().timing;
  clocked.clock_hz = 200e6;
  std::vector<HdlCase> cases;
  for (const MeetRequest* request : {&plain, &clocked}) {
    const MeetOutcome outcome = Meet(*request);
    ASSERT_TRUE(outcome.chosen);
    const MeetCandidate& c = outcome.candidates[*outcome.chosen];
    EXPECT_TRUE(MeetsAll(c.margins));
    if (request->clock_hz) {
      EXPECT_GT(c.result.trace.graph.latency, 0) << "200 MHz needs pipeline registers";
      EXPECT_GE(c.fmax_hz.value_or(0.0), 200e6);
    }
    cases.push_back(ChosenCase(*request, outcome, request->clock_hz ? "at 200 MHz" : "no clock"));
  }
  const HdlBatchResult result = RunHdlBatch(cases, 11);
  EXPECT_EQ(result.error, "");
  EXPECT_GT(result.checked, 0);
  EXPECT_TRUE(result.mismatches.empty())
      << result.mismatches.size() << " mismatches, first: " << result.mismatches.front();
  EXPECT_EQ(result.iverilog_warnings, "");
  for (size_t k = 0; k < cases.size(); ++k) {
    const std::string module = "f" + std::to_string(k);
    EXPECT_EQ(result.stat.at(module), result.built.at(module)) << cases[k].name;
  }
  std::cout << result.checked << " output samples checked, " << result.mismatches.size()
            << " mismatches\n";
}

}  // namespace
}  // namespace ventaric
