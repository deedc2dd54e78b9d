#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ventaric {

/// A number of a pasted or filed coefficient list: an integer of the field syntax (normalised),
/// a real whose value is an integer of at most 2^53 in magnitude (as that integer, so "79.0"
/// and "7.9e+01" give "79"), or another real (as written); nullopt when the token is no number.
std::optional<std::string> ListNumber(std::string_view token);

}  // namespace ventaric
