#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

namespace ventaric {

/// `text` right-aligned in `width` characters (as it stands when longer).
inline std::string PadLeft(const std::string& text, size_t width) {
  return std::string(width - std::min(width, text.size()), ' ') + text;
}

/// `text` left-aligned in `width` characters (as it stands when longer).
inline std::string PadRight(const std::string& text, size_t width) {
  return text + std::string(width - std::min(width, text.size()), ' ');
}

}  // namespace ventaric
