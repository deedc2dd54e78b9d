#pragma once

#include <cstddef>
#include <string>
#include <variant>

namespace ventaric {

/// Why a bracketed list cannot be read, and where.
struct WrapperFault {
  size_t offset;  ///< of the character at fault in the text
  std::string message;
};

/// Blanks out, in place, the wrapper of a list as Python, numpy and MATLAB print it:
/// "[...]", "name = [...];", "array([...])" (also with "np." and ", dtype=..."), the type
/// numpy 2 prints around each value ("np.float64(0.5)"), MATLAB's transpose ("[...]';") and
/// its "..." line continuations; lines keep their place. True when it found such a list; false,
/// leaving the text alone, when the text holds no "[" or something else stands before it.
/// Refuses nested brackets, a list left open or closed by something else, and a list printed
/// shortened with "...".
std::variant<bool, WrapperFault> BlankBracketWrapper(std::string& text);

}  // namespace ventaric
