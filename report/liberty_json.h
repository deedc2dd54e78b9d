#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "estimate/critical_path.h"
#include "estimate/estimate_trace.h"
#include "liberty/cell_figures.h"
#include "model/tallies.h"
#include "study/estimate_texts.h"

namespace ventaric {

/// Adds "liberty": {"library", "activity", "cells" [INV,HA,FA,FF names], "area_squm" [4],
/// "power_uw_per_mhz" [4], "leakage_uw" [4, null where not given], "leakage_total_uw" (the
/// cells' leakage weighted by their counts; null unless all four are given), "critical_path"
/// ({"clock_to_q_ns", "adders_ns", "setup_ns", "period_ns", "cell_depth", "max_rate_mhz"}; null
/// when the library gives no delays)}.
/// With control cells and a multiplexer in the library also "control_cells" ([MUX, INV]),
/// "control_area_squm", "control_power_uw", "control_leakage_uw" (null unless given) and the
/// result's figures with them: "area_with_control_sqmm", "power_with_control_uw" and
/// "leakage_with_control_uw" (null unless every leakage is given).
void AddLibertyJson(const LibraryFigures& figures, const EstimateResult& result, bool reset,
                    nlohmann::ordered_json& json);

}  // namespace ventaric
