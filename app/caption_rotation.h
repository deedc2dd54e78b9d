#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ventaric {

/// The window title that the caption rotation starts with and returns to.
inline constexpr std::string_view kProductTitle = "Ventaric";

/// One step of the caption rotation: the step reached and the caption to show, if it changes.
struct CaptionStep {
  uint8_t title_step = 0;
  std::optional<std::string_view> caption;
};

/// Advances the rotation from `title_step`; the cycle runs through steps 1 to 6 and back to 0.
CaptionStep TakeCaptionStep(uint8_t title_step);

}  // namespace ventaric
