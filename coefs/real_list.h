#pragma once

#include <optional>
#include <string_view>

#include "coefs/coef_items.h"

namespace ventaric {

/// The items of a coefficient text in the list syntax whose items all read as numbers, at least
/// one of them not an integer of the field syntax: a list that needs quantizing before it can
/// be estimated. nullopt for an integer list and for a text that is no list of numbers.
std::optional<CoefItems> RealListItems(std::string_view text);

}  // namespace ventaric
