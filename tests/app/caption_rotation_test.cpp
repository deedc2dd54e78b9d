#include "app/caption_rotation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ventaric {
namespace {

// The caption after each of `steps` steps from `title_step`; "=" where it stays unchanged.
std::vector<std::string> Captions(uint8_t title_step, int steps) {
  std::vector<std::string> captions;
  for (int i = 0; i < steps; ++i) {
    const CaptionStep step = TakeCaptionStep(title_step);
    title_step = step.title_step;
    captions.push_back(step.caption ? std::string(*step.caption) : "=");
  }
  return captions;
}

TEST(CaptionRotationTest, CyclesThroughTitleCreditServicesAndAddress) {
  const std::vector<std::string> one_round = {"Ventaric",
                                              "=",
                                              "by Drennick, Zorvath",
                                              "Freelance ASIC design and consultancy",
                                              "Check out www.ventaric.example",
                                              "="};
  std::vector<std::string> two_rounds = one_round;
  two_rounds.insert(two_rounds.end(), one_round.begin(), one_round.end());
  EXPECT_EQ(Captions(0, 12), two_rounds);
}

TEST(CaptionRotationTest, StepsRunFromOneToSixAndBackToZero) {
  const std::vector<uint8_t> expected = {1, 2, 3, 4, 5, 0, 1};
  uint8_t title_step = 0;
  for (const uint8_t next : expected) {
    title_step = TakeCaptionStep(title_step).title_step;
    EXPECT_EQ(title_step, next);
  }
}

TEST(CaptionRotationTest, AnUnknownStepLeavesTheCaptionAndCountsOn) {
  const CaptionStep step = TakeCaptionStep(9);
  EXPECT_EQ(step.title_step, 10);
  EXPECT_FALSE(step.caption.has_value());
  EXPECT_EQ(TakeCaptionStep(255).title_step, 0);
}

}  // namespace
}  // namespace ventaric
