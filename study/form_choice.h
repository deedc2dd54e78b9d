#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "estimate/form_table.h"
#include "study/block_request.h"

namespace ventaric {

/// What a request may name: one form or "all" ("both" is still read, as the first two).
inline constexpr std::string_view kFormChoices =
    "direct, transposed, folded, transposed-full-rate or all";

/// The forms a request names: one, "all" for the architectures in the table's order (not the
/// full-rate variant of the transposed form), or "both" for the
/// direct then the transposed form; nullopt for any other text.
std::optional<std::vector<FilterForm>> ReadForms(std::string_view text);

/// The option of the first block text given ("--block", "--block-depth", "--block-time",
/// "--block-graph") when none of `forms` has a multiplier block, or nullptr.
const char* BlockOptionWithoutBlock(const BlockTexts& texts, std::span<const FilterForm> forms);

}  // namespace ventaric
