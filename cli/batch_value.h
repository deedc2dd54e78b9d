#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace ventaric {

/// The text of a batch value: a string as it stands, a number as written in the field syntax
/// (an integral number as an integer); with `list`, also an array of such items joined by
/// ",". nullopt for any other JSON value.
std::optional<std::string> BatchValueText(const nlohmann::ordered_json& value, bool list);

}  // namespace ventaric
