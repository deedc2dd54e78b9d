#pragma once

#include <string>
#include <string_view>

namespace ventaric {

/// Where reading coefficients went wrong.
struct FileError {
  int line;  ///< 1-based line of a file; 0 when the fault lies in the text as a whole
  std::string message;
};

/// `content` without a leading UTF-8 byte-order mark, each "#", "//" and "%" comment blanked
/// up to its line's end; lines keep their place.
std::string BlankComments(std::string_view content);

/// The 1-based line of the character at `offset` in `text`.
int LineOf(std::string_view text, size_t offset);

}  // namespace ventaric
