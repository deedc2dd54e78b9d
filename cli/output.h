#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/estimate.h"

namespace ventaric {

/// One JSON object on one line:
/// {"cells":[INV,HA,FA,FF],"weighted":[INV,HA,FA,FF],"area":"<text>","power":"<text>"},
/// with the structure report as "structure" when asked for.
std::string ResultJson(const EstimateResult& result, bool with_structure = false);

/// One JSON object on one line: {"error":"<message>","field":"<key>"}, without "field" when
/// the fault lies in no field.
std::string ErrorJson(std::string_view message, std::optional<std::string_view> field);

/// The counts, the clock-weighted counts, the area and the power as a small table.
std::string ResultTable(const EstimateResult& result);

}  // namespace ventaric
