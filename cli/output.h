#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/result_json.h"
#include "study/estimate_texts.h"

namespace ventaric {

/// One JSON object on one line: {"error":"<message>","field":"<key>"}, without "field" when
/// the fault lies in no field; with an id, "id" first; with `notes`, "notes" last.
std::string ErrorJson(std::string_view message, std::optional<std::string_view> field,
                      const std::optional<nlohmann::ordered_json>& id = std::nullopt,
                      const std::vector<std::string>& notes = {});

/// The counts, the clock-weighted counts, area, power, taps and widths as a small table; with
/// a scale, also the scale and the integer coefficients; then the response's figures and the
/// library's cells.
std::string ResultTable(const EstimateResult& result, const ResultNotes& notes = {});

/// The estimates of one filter in several forms side by side, one column each, headed by the
/// form's name: the counts, the weighted counts, area, power, taps and widths ("-" in a refused
/// form's column, its refusal on a line below); then the notes once (the library's cells for
/// each estimated form).
std::string FormsTable(const std::vector<EstimateResult>& results, const ResultNotes& notes = {});

}  // namespace ventaric
