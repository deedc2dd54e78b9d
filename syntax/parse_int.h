#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ventaric {

/// A valid integer field: its value and the normalised text to show in its place.
struct ParsedInt {
  int64_t value;
  std::string text;  ///< normalised text
};

/// Reads an integer field (decimal, or hexadecimal with "$", "0x" or "x"; one sign; blanks at
/// both ends). Values run from -(2^63 - 1) to 2^63 - 1. Any byte sequence is safe to pass.
/// nullopt when the text is not a valid integer (with positive_only: below 1 is invalid).
std::optional<ParsedInt> ParseInt(std::string_view text, bool positive_only);

}  // namespace ventaric
