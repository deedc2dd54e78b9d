#pragma once

#include <string_view>

namespace ventaric {

/// The blank of every field's syntax: the space character only (tabs and line breaks are not).
inline constexpr char kBlank = ' ';

/// `text` without the blanks at its end, then without those at its start.
constexpr std::string_view TrimBlanks(std::string_view text) {
  const size_t last = text.find_last_not_of(kBlank);
  if (last == std::string_view::npos) return {};
  text = text.substr(0, last + 1);
  return text.substr(text.find_first_not_of(kBlank));
}

/// `text` without the blanks at its end.
constexpr std::string_view TrimTrailingBlanks(std::string_view text) {
  const size_t last = text.find_last_not_of(kBlank);
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

/// `text` without the blanks at its start.
constexpr std::string_view TrimLeadingBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(kBlank);
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

/// The white space of a file's text: blanks, tabs, line breaks, vertical tabs and form feeds.
inline constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

/// `text` without the white space at either end.
constexpr std::string_view TrimWhiteSpace(std::string_view text) {
  const size_t first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

}  // namespace ventaric
