#include "study/meet_search.h"

#include <gtest/gtest.h>

#include <string>

#include "study/estimate_texts.h"
#include "syntax/read_inputs.h"
#include "tests/fixtures/lowpass63.h"

namespace ventaric {
namespace {

using testing::Lowpass63;

/// The fixture at the default sample rate of 10 MHz: passband 0 to 1 MHz, stopband from 1.5.
MeetRequest LowpassRequest(double attenuation_db, double ripple_db, int64_t decim = 1) {
  MeetRequest request;
  request.taps = Lowpass63();
  request.values = ReadValues(DefaultTexts(), {1}).value();
  request.values.filter.decim = decim;
  request.goals.fs_mhz = 10;
  request.goals.stopbands = {{{1.5, 5, {0.15, 0.5}}, attenuation_db}};
  request.goals.passbands = {{{0, 1, {0, 0.1}}, ripple_db}};
  return request;
}

TEST(Meet, TheSmallestWordLengthIsSmallestAndItsDesignMeetsFromItsIntegers) {
  struct Case {
    double attenuation_db;
    double ripple_db;
  };
  for (const Case c : {Case{40, 0.5}, Case{50, 0.1}, Case{55, 0.05}}) {
    SCOPED_TRACE(std::to_string(c.attenuation_db) + " dB");
    const MeetRequest request = LowpassRequest(c.attenuation_db, c.ripple_db);
    const MeetOutcome outcome = Meet(request);
    ASSERT_TRUE(outcome.chosen);
    const int smallest = *outcome.smallest_bits;
    const FilterResponse reference(request.taps);
    const std::vector<ScaledTaps> below =
        ScaleCandidates(request.taps, reference, request.goals, smallest - 1, request.scales);
    for (const ScaledTaps& s : below) EXPECT_FALSE(s.meets) << "scale " << s.scale;
    const MeetCandidate& chosen = outcome.candidates[*outcome.chosen];
    EXPECT_GE(chosen.bits, smallest);
    EXPECT_LE(chosen.bits, smallest + request.extra_bits);
    const FilterResponse response(AsReals(chosen.result.trace.params.coefs));
    const ResponseFigures figures =
        FiguresOf(response, &reference, chosen.scale, request.goals.Bands());
    EXPECT_GE(figures.stopbands[0].db, c.attenuation_db);
    EXPECT_LE(figures.passbands[0].db, c.ripple_db);
    EXPECT_TRUE(chosen.pareto);
  }
}

TEST(Meet, EveryCandidateMeetsAndTheBestScaleSavesDigits) {
  const MeetOutcome outcome = Meet(LowpassRequest(50, 0.1));
  ASSERT_FALSE(outcome.candidates.empty());
  for (const MeetCandidate& c : outcome.candidates) EXPECT_TRUE(MeetsAll(c.margins));
  for (const WordLengthDigits& w : outcome.word_lengths) {
    if (w.best && w.full_scale_meets) {
      EXPECT_LE(w.best->digits, w.full_scale_digits) << w.bits;
    }
  }
}

TEST(Meet, ARequirementBeyondTheRealFilterFailsWithItsShortfall) {
  const MeetOutcome outcome = Meet(LowpassRequest(70, 0.1));
  EXPECT_FALSE(outcome.chosen);
  EXPECT_TRUE(outcome.candidates.empty());
  ASSERT_TRUE(outcome.failure);
  EXPECT_TRUE(outcome.failure->stopband);
  EXPECT_LT(outcome.failure->margin_db, -12);
  EXPECT_NEAR(outcome.reference.front().reached_db, 57.2, 0.05);
}

TEST(Meet, ADecimatingFilterIsSearchedAtItsDecimation) {
  const MeetOutcome outcome = Meet(LowpassRequest(50, 0.1, 4));
  ASSERT_TRUE(outcome.chosen);
  for (const MeetCandidate& c : outcome.candidates) {
    EXPECT_EQ(c.result.trace.params.decim, 4);
  }
}

TEST(Meet, OneWorkerAndManyFindTheSameDesigns) {
  MeetRequest request = LowpassRequest(50, 0.1);
  request.workers = 1;
  const MeetOutcome one = Meet(request);
  request.workers = 8;
  const MeetOutcome many = Meet(request);
  ASSERT_EQ(one.candidates.size(), many.candidates.size());
  for (size_t k = 0; k < one.candidates.size(); ++k) {
    EXPECT_EQ(one.candidates[k].result.area_sqmm, many.candidates[k].result.area_sqmm) << k;
  }
  EXPECT_EQ(one.chosen, many.chosen);
}

TEST(Meet, TheParetoSetLeavesOutOnlyDominatedDesigns) {
  struct Row {
    double area, power, fmax;
    bool pareto;
  };
  const std::vector<Row> rows = {{1, 5, 100, true},
                                 {2, 4, 100, true},
                                 {2, 5, 100, false},
                                 {3, 3, 50, true},
                                 {1, 5, 90, false}};
  std::vector<MeetCandidate> candidates(rows.size());
  for (size_t k = 0; k < rows.size(); ++k) {
    candidates[k].result.area_sqmm = rows[k].area;
    candidates[k].result.power_uw = rows[k].power;
    candidates[k].fmax_hz = rows[k].fmax;
  }
  MarkPareto(candidates);
  for (size_t k = 0; k < rows.size(); ++k) EXPECT_EQ(candidates[k].pareto, rows[k].pareto) << k;
}

TEST(Meet, ACancelledSearchStops) {
  std::atomic<bool> cancel{true};
  const MeetOutcome outcome = Meet(LowpassRequest(50, 0.1), {{}, &cancel});
  EXPECT_TRUE(outcome.cancelled);
  EXPECT_FALSE(outcome.chosen);
}

}  // namespace
}  // namespace ventaric
