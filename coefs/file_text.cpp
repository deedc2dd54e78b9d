#include "coefs/file_text.h"

#include <algorithm>

namespace ventaric {

std::string BlankComments(std::string_view content) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (content.starts_with(kByteOrderMark)) content.remove_prefix(kByteOrderMark.size());
  std::string text(content);
  bool in_comment = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') {
      in_comment = false;
    } else if (c == '#' || c == '%' || (c == '/' && i + 1 < text.size() && text[i + 1] == '/')) {
      in_comment = true;
    }
    if (in_comment) text[i] = ' ';
  }
  return text;
}

int LineOf(std::string_view text, size_t offset) {
  const std::string_view before = text.substr(0, offset);
  return 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
}

}  // namespace ventaric
