#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ventaric {

/// Why the coefficient box cannot read `box_text`, which a paste of `pasted` left in it, in the
/// words of the command line: when `pasted` spans lines or holds a "[" (a list as a program
/// prints it) and does not read as a coefficient file, the file reader's fault ("line 1: \"h =\"
/// looks like MATLAB's display of a variable, ..."); else the fault of `box_text` as a list
/// (`item 2, "x", is not a number`). nullopt when the box reads its text.
std::optional<std::string> PasteFault(std::string_view pasted, std::string_view box_text);

}  // namespace ventaric
