#include "cli/list_file.h"

#include <algorithm>
#include <vector>

#include "cli/field_message.h"
#include "syntax/blanks.h"
#include "syntax/parse_coefs.h"
#include "syntax/parse_int.h"

namespace ventaric {
namespace {

bool IsSeparator(char c) { return c == ',' || c == ';'; }

/// The file's items joined into one list text, with the line of every character.
struct JoinedList {
  std::string text;
  std::vector<int> line_of;

  void Append(std::string_view piece, int line) {
    text += piece;
    line_of.insert(line_of.end(), piece.size(), line);
  }
};

JoinedList JoinLines(std::string_view content) {
  JoinedList joined;
  std::string cleaned = BlankHashComments(content);
  for (char& c : cleaned) {
    if (c == '\t' || c == '\r') c = ' ';
  }
  std::string_view rest = cleaned;
  for (int line = 1; !rest.empty(); ++line) {
    const size_t end = rest.find('\n');
    const std::string_view piece = TrimBlanks(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (piece.empty()) continue;
    if (!joined.text.empty() && !IsSeparator(joined.text.back()) && !IsSeparator(piece.front())) {
      joined.Append(",", line);
    }
    joined.Append(piece, line);
  }
  return joined;
}

/// The first item that the list syntax rejects, found after the mirror marks are set aside.
FileError LocateFault(const JoinedList& joined) {
  std::string_view body = joined.text;
  size_t offset = 0;
  if (body.size() >= 2 && body.front() == '*' && body.back() == '*') {
    return {joined.line_of.back(), "a mirror mark \"*\" stands at both ends"};
  }
  if (body.size() >= 2 && body.back() == '*') {
    body = TrimTrailingBlanks(body.substr(0, body.size() - 1));
    if (!body.empty() && IsSeparator(body.back())) body.remove_suffix(1);
  } else if (body.size() >= 2 && body.front() == '*') {
    const std::string_view after = TrimLeadingBlanks(body.substr(1));
    offset = body.size() - after.size();
    body = after;
    if (!body.empty() && IsSeparator(body.front())) {
      body.remove_prefix(1);
      ++offset;
    }
  }
  for (size_t start = 0; start <= body.size();) {
    const size_t end = std::min(body.find_first_of(",;", start), body.size());
    const std::string_view item = body.substr(start, end - start);
    if (!ParseInt(item, false)) {
      const size_t at = std::min(offset + start, joined.line_of.size() - 1);
      const std::string_view shown = TrimBlanks(item);
      return {joined.line_of[at],
              shown.empty() ? "empty item in the list" : Quote(shown) + " is not an integer"};
    }
    start = end + 1;
  }
  return {joined.line_of.front(), "not a valid coefficient list"};
}

}  // namespace

std::variant<std::string, FileError> ListFromLines(std::string_view content) {
  const JoinedList joined = JoinLines(content);
  if (joined.text.empty()) return FileError{0, "holds no coefficients"};
  std::optional<ParsedCoefs> parsed = ParseCoefs(joined.text, {});
  if (parsed) return std::move(parsed->text);
  return LocateFault(joined);
}

}  // namespace ventaric
