#pragma once

#include <string_view>

namespace ventaric {

/// Whether a value of a list file's first line is a column name, such as a CSV header's: it
/// starts with a letter, "_" or a quote, and does not read as a number. Nor is it a name when it
/// could be a value written another way: "nan", "inf" or "infinity" (any case, any sign),
/// hexadecimal digits without their prefix ("FF", "dead", "b0"), or a single "O", "o", "I", "l"
/// or "x" (a 0, a 1 or the hexadecimal prefix). A quoted name may be any text but a number.
bool IsColumnName(std::string_view value);

}  // namespace ventaric
