#pragma once

#include <nlohmann/json.hpp>

#include "report/structure_report.h"

namespace ventaric {

/// The structure report as a JSON object: "taps", "input", "adders", "registers", "totals",
/// "adder_count", "adder_depth", "cell_depth"; with the built netlist's cells, "built_cells" in
/// every adder and "built" ({"cells", "reason"} or {"error"}); with control cells, "control_cells"
/// ({"mux", "inv", "enable_mux", "reset_mux"}).
nlohmann::ordered_json StructureJson(const StructureReport& report);

}  // namespace ventaric
