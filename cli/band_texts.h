#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

namespace ventaric {

/// The texts of a batch line's "stopband" or "passband": a string "F1:F2" or an array of them;
/// or why the value is neither.
std::variant<std::vector<std::string>, std::string> BandTexts(const nlohmann::ordered_json& value);

}  // namespace ventaric
