#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ventaric {

/// A number of a pasted or filed coefficient list: an integer of the field syntax (normalised),
/// a real whose value is an integer of at most 2^53 in magnitude (as that integer, so "79.0"
/// and "7.9e+01" give "79"), or another real (as written, as is a real so near zero that it
/// reads as 0 without being written as 0, such as "1e-400"); nullopt when the token is no number
/// or a real without a digit before its exponent ("e5" and "-E15" are none).
std::optional<std::string> ListNumber(std::string_view token);

/// Why ListNumber gives no number for `token`: "is too large for a double" for a number beyond
/// the range of a double, else "is not a number".
std::string_view NoNumberReason(std::string_view token);

/// Whether `token` is a real written with a nonzero digit that reads as 0 all the same, because
/// it lies nearer to zero than the smallest double ("1e-400").
bool UnderflowsToZero(std::string_view token);

}  // namespace ventaric
