#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ventaric {

/// `text` with quotes, backslashes and control characters escaped so that it stays on one line.
std::string Escape(std::string_view text);

/// Bytes of a text that Quote shows; a longer text is cut there and marked with "...".
inline constexpr size_t kQuoteLimit = 60;

/// `text` in double quotes, with quotes, backslashes and control characters escaped so that it
/// stays on one line; only its first kQuoteLimit bytes, then "...", when it is longer.
std::string Quote(std::string_view text);

}  // namespace ventaric
