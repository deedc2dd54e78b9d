#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "cli/file_text.h"

namespace ventaric {

/// Reads a .coe coefficient file: statements "key = value;" with keys in any case, white
/// space and line breaks anywhere between tokens. "radix" is 10 (the default) or 16 and must
/// come first; "coefdata" or "coefficient_vector" holds the comma-separated values. In radix
/// 16 a value is a hexadecimal magnitude without prefix, with an optional sign (not two's
/// complement). A ";" where no statement is open, and "#", start a comment to the line's end.
/// Gives the values as a coefficient-list text, or the line of the first fault.
std::variant<std::string, FileError> ListFromCoe(std::string_view content);

}  // namespace ventaric
