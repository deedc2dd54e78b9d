#include "cli/list_file.h"

#include <algorithm>
#include <string>
#include <vector>

#include "syntax/bracket_list.h"
#include "syntax/list_number.h"
#include "syntax/parse_int.h"
#include "syntax/parse_real.h"

namespace ventaric {
namespace {

constexpr std::string_view kWhiteSpace = " \t\r\v\f";

struct Token {
  std::string_view text;
  bool hard_before;  ///< a ",", ";" or line break stands before it
  bool hard_after;   ///< a ",", ";" or line break stands after it
};

/// The values of one line that holds any.
struct Row {
  int line;
  std::vector<Token> tokens;
  bool trailing_separator;  ///< the line ends with "," or ";"
};

void SplitBlanks(std::string_view field, std::vector<Token>& tokens) {
  const size_t first = tokens.size();
  for (size_t start = field.find_first_not_of(kWhiteSpace); start != field.npos;) {
    const size_t end = std::min(field.find_first_of(kWhiteSpace, start), field.size());
    tokens.push_back({field.substr(start, end - start), tokens.size() == first, false});
    start = field.find_first_not_of(kWhiteSpace, end);
  }
  if (tokens.size() > first) tokens.back().hard_after = true;
}

/// Splits a line at its separators, then each field at its blanks. `before` counts the items
/// of the lines above, to name an empty item.
std::variant<Row, FileError> SplitLine(std::string_view line, int number, size_t before) {
  Row row{number, {}, false};
  for (size_t start = 0;;) {
    const size_t end = std::min(line.find_first_of(",;", start), line.size());
    const size_t count = row.tokens.size();
    SplitBlanks(line.substr(start, end - start), row.tokens);
    const bool empty = row.tokens.size() == count;
    if (end == line.size()) {
      row.trailing_separator = empty && start > 0;
      if (!empty || start == 0 || count > 0) return row;  // a value, a blank line, or "1,"
      break;
    }
    if (empty) break;
    start = end + 1;
  }
  return FileError{number, "item " + std::to_string(before + row.tokens.size() + 1) + " is empty"};
}

/// A line of names, such as a CSV header: no value reads as a number and one starts with a
/// letter.
bool IsHeader(const Row& row) {
  bool letter = false;
  for (const Token& token : row.tokens) {
    if (ParseInt(token.text, false) || ParseReal(token.text).status != RealStatus::kInvalid) {
      return false;
    }
    const char c = token.text.front();
    letter = letter || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '"';
  }
  return letter;
}

/// Whether the first column counts up by one from 0 or from 1 ("0.0" and "1.0" count too).
bool IsIndexColumn(const std::vector<Row>& rows) {
  const auto index_of = [](const Row& row) -> std::optional<int64_t> {
    const std::optional<std::string> number = ListNumber(row.tokens.front().text);
    if (!number) return std::nullopt;
    const std::optional<ParsedInt> index = ParseInt(*number, false);
    if (!index) return std::nullopt;
    return index->value;
  };
  const std::optional<int64_t> first = index_of(rows.front());
  if (first != 0 && first != 1) return false;
  int64_t expected = *first;
  for (const Row& row : rows) {
    if (index_of(row) != expected++) return false;
  }
  return true;
}

/// Several values on every line and no separator at a line's end: a table, not a list
/// continued over lines. An index column and one value column give the values; the rest is
/// refused, as no column can be told to be the coefficients.
std::optional<FileError> TakeValueColumn(std::vector<Row>& rows) {
  const size_t columns = rows.front().tokens.size();
  for (const Row& row : rows) {
    if (row.tokens.size() != columns || row.trailing_separator) return std::nullopt;
  }
  if (rows.size() < 2 || columns < 2) return std::nullopt;
  if (columns == 2 && IsIndexColumn(rows)) {
    for (Row& row : rows) row.tokens.erase(row.tokens.begin());
    return std::nullopt;
  }
  return FileError{rows.front().line,
                   "every line holds " + std::to_string(columns) +
                       " values: give one list (end a line with \",\" to continue it), or an "
                       "index column 0, 1, 2, ... and one column of coefficients"};
}

std::variant<std::vector<Row>, FileError> SplitRows(std::string_view text) {
  std::vector<Row> rows;
  size_t items = 0;
  for (int number = 1; !text.empty(); ++number) {
    const size_t end = text.find('\n');
    std::variant<Row, FileError> row = SplitLine(text.substr(0, end), number, items);
    if (auto* error = std::get_if<FileError>(&row)) return std::move(*error);
    if (!std::get<Row>(row).tokens.empty()) {
      items += std::get<Row>(row).tokens.size();
      rows.push_back(std::get<Row>(std::move(row)));
    }
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  }
  return rows;
}

struct LocatedToken {
  Token token;
  int line;
};

/// Sets the mirror mark aside: a "*" as the first or last value, or fixed to it.
std::optional<FileError> TakeMarks(std::vector<LocatedToken>& tokens, CoefItems& items) {
  const auto head = tokens.front().token.text.starts_with('*');
  const auto tail = tokens.back().token.text.ends_with('*');
  if (head && tail && !(tokens.size() == 1 && tokens.front().token.text.size() == 1)) {
    return FileError{tokens.back().line, "a mirror mark \"*\" stands at both ends"};
  }
  if (tail) {
    LocatedToken& last = tokens.back();
    items.mark = Mark::kTail;
    items.even = last.token.text.size() == 1 && last.token.hard_before;
    last.token.text.remove_suffix(1);
    if (last.token.text.empty()) tokens.pop_back();
  } else if (head) {
    LocatedToken& first = tokens.front();
    items.mark = Mark::kHead;
    items.even = first.token.text.size() == 1 && first.token.hard_after;
    first.token.text.remove_prefix(1);
    if (first.token.text.empty()) tokens.erase(tokens.begin());
  }
  return std::nullopt;
}

}  // namespace

std::variant<CoefItems, FileError> ListFromLines(std::string_view content) {
  std::string text = BlankComments(content);
  const std::variant<bool, WrapperFault> bracketed = BlankBracketWrapper(text);
  if (const auto* fault = std::get_if<WrapperFault>(&bracketed)) {
    return FileError{LineOf(text, fault->offset), fault->message};
  }
  std::variant<std::vector<Row>, FileError> split = SplitRows(text);
  if (auto* error = std::get_if<FileError>(&split)) return std::move(*error);
  std::vector<Row>& rows = std::get<std::vector<Row>>(split);
  if (rows.size() > 1 && IsHeader(rows.front())) rows.erase(rows.begin());
  if (rows.empty()) return FileError{0, "holds no coefficients"};
  // Inside brackets the lines continue one list, however they were wrapped.
  if (!std::get<bool>(bracketed)) {
    if (std::optional<FileError> error = TakeValueColumn(rows)) return *error;
  }

  std::vector<LocatedToken> tokens;
  for (const Row& row : rows) {
    for (const Token& token : row.tokens) tokens.push_back({token, row.line});
  }
  CoefItems items;
  if (std::optional<FileError> error = TakeMarks(tokens, items)) return *error;
  if (tokens.empty()) return FileError{0, "holds no coefficients"};
  for (const LocatedToken& located : tokens) {
    std::optional<std::string> number = ListNumber(located.token.text);
    if (!number) {
      return FileError{located.line,
                       ItemMessage(items.items.size() + 1, located.token.text, "is not a number")};
    }
    items.items.push_back({std::move(*number), located.line});
  }
  return items;
}

}  // namespace ventaric
