#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "estimate/form_table.h"

namespace ventaric {

/// What a request may name: "direct", "transposed" or "both".
inline constexpr std::string_view kFormChoices = "direct, transposed or both";

/// The forms a request names: one, or "both" for the direct then the transposed form; nullopt
/// for any other text.
std::optional<std::vector<FilterForm>> ReadForms(std::string_view text);

}  // namespace ventaric
