#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/sweep.h"

namespace ventaric {

/// Draws area and power of the sweep against the word length, in two panels above each other,
/// into `path`, whole or not at all: an SVG file when it ends in ".svg", a PNG image when it
/// ends in ".png". Word lengths that failed are left out. Gives why it could not, or nullopt.
std::optional<std::string> PlotSweep(const std::vector<SweepRow>& rows, const std::string& path);

}  // namespace ventaric
