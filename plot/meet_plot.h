#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plot/picture.h"
#include "study/meet_search.h"

namespace ventaric {

/// Area against fmax (against power when no candidate has an fmax) of every candidate, the
/// Pareto set joined by a line and the chosen design ringed; nullopt without candidates.
std::optional<Picture> MeetPicture(const MeetOutcome& outcome, const std::string& filter);

/// Draws MeetPicture into `path` (".svg" or ".png"), whole or not at all; gives why it could not.
std::optional<std::string> PlotMeet(const MeetOutcome& outcome, const std::string& path,
                                    const std::string& filter);

}  // namespace ventaric
