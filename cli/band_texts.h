#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "model/expected.h"

namespace ventaric {

/// The texts of a batch line's "stopband" or "passband": a string "F1:F2" or an array of them;
/// or why the value is neither, for the caller to place at its key.
Expected<std::vector<std::string>> BandTexts(const nlohmann::ordered_json& value);

/// The texts of a batch line's "min_attenuation" or "max_ripple": a number or a string, or an
/// array of them, one per band; or why the value is none of these.
Expected<std::vector<std::string>> LevelTexts(const nlohmann::ordered_json& value);

}  // namespace ventaric
