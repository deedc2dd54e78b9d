#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "liberty/cell_figures.h"
#include "model/tallies.h"

namespace ventaric {

/// Adds "liberty": {"library", "activity", "cells" [INV,HA,FA,FF names], "area_squm" [4],
/// "power_uw_per_mhz" [4], "leakage_uw" [4, null where not given], "leakage_total_uw" (the
/// cells' leakage weighted by their counts; null unless all four are given)}.
void AddLibertyJson(const LibraryFigures& figures, const Tallies& tallies,
                    nlohmann::ordered_json& json);

/// The chosen cells and the leakage as lines of a result table, labels `label_width` wide.
std::string LibertyLines(const LibraryFigures& figures, const Tallies& tallies, size_t label_width);

}  // namespace ventaric
