#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "study/meet_search.h"
#include "study/response_goals.h"

namespace ventaric {

/// The outcome of a search that chose a design as JSON: "chosen" (the index of the chosen
/// candidate), "smallest_bits", "word_lengths", "reference" and every "candidates" entry.
nlohmann::ordered_json OutcomeJson(const MeetOutcome& outcome);

/// Why nothing was chosen: the requirement that fails by most at the largest word length tried,
/// with what the real-valued filter reaches.
std::string FailureLine(const MeetOutcome& outcome, const ResponseGoals& goals);

}  // namespace ventaric
