#pragma once

#include <string>
#include <string_view>

namespace ventaric {

/// Where a coefficient file went wrong.
struct FileError {
  int line;  ///< 1-based; 0 when the fault lies in the file as a whole
  std::string message;
};

/// `content` with each "#" comment, up to its line's end, blanked out; lines keep their place.
inline std::string BlankHashComments(std::string_view content) {
  std::string text(content);
  bool in_comment = false;
  for (char& c : text) {
    if (c == '\n')
      in_comment = false;
    else if (c == '#')
      in_comment = true;
    if (in_comment) c = ' ';
  }
  return text;
}

}  // namespace ventaric
