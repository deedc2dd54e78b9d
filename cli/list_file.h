#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "cli/file_text.h"

namespace ventaric {

/// Reads a file in the coefficient-list syntax, where a line break also separates two items
/// (unless a "," or ";" already stands there), tabs count as blanks and "#" starts a comment.
/// Gives the normalised list text, or the line of the first fault.
std::variant<std::string, FileError> ListFromLines(std::string_view content);

}  // namespace ventaric
