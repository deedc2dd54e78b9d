#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/expected.h"
#include "study/meet_search.h"
#include "study/response_bands.h"

namespace ventaric {

/// The requirement texts of a specification as a request gives them.
struct MeetTexts {
  std::vector<std::string> min_attenuation;  ///< dB, one per stopband in the order given
  std::vector<std::string> max_ripple;       ///< dB, one per passband in the order given
  std::optional<std::string> minimise;       ///< "area" (default) or "power"
};

/// The bands with their requirements: one attenuation per stopband, one ripple per passband, each
/// a real in dB (attenuation above 0, ripple above 0), and at least one band. A fault is placed at
/// "min-attenuation", "max-ripple" or "meet".
Expected<MeetSpec> ReadMeetSpec(const ResponseBands& bands, const MeetTexts& texts);

/// Reads "area" or "power"; nullopt reads as area. A fault is placed at "minimise".
Expected<MeetObjective> ReadObjective(const std::optional<std::string>& text);

}  // namespace ventaric
