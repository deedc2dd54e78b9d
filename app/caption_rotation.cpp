/*
 * Maps a step to the next one and its caption; the caller keeps the step between calls.
 */
#include "app/caption_rotation.h"

namespace ventaric {

CaptionStep TakeCaptionStep(uint8_t title_step) {
  const auto step = static_cast<uint8_t>(title_step + 1);
  switch (step) {
    case 1:
      return {step, kProductTitle};
    case 3:
      return {step, "by Drennick, Zorvath"};
    case 4:
      return {step, "Freelance ASIC design and consultancy"};
    case 5:
      return {step, "Check out www.ventaric.example"};
    case 6:
      return {0, std::nullopt};
    default:
      // Step 2 lands here, so the product title stays up for a second interval.
      return {step, std::nullopt};
  }
}

}  // namespace ventaric
