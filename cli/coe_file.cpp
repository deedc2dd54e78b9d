/*
 * Turns a coefficient file's text into a comma-separated list of decimal integers, or a fault with
 * its line. ListFromCoe blanks the hash comments, cuts the text at semicolons and hands each
 * statement that is not blank to one CoeReader, which keeps the radix and the list between calls;
 * Finish gives the list. Statements are views into the blanked text, so that text must outlive
 * them. The first fault ends the reading.
 */
#include "cli/coe_file.h"

#include <algorithm>
#include <optional>

#include "cli/field_message.h"
#include "syntax/parse_int.h"

namespace ventaric {
namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

std::string_view TrimWhiteSpace(std::string_view text) {
  const size_t first = text.find_first_not_of(kWhiteSpace);
  // Text of white space alone must leave here, because substr would throw on an offset of npos.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

/// One "key = value" statement, without its ";", and the line on which it starts.
struct Statement {
  std::string_view text;
  int first_line;

  /// The line of the character at `offset` in the statement.
  int LineAt(size_t offset) const {
    const auto breaks = std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n');
    return first_line + static_cast<int>(breaks);
  }

  /// The line of the statement's first character that is no white space.
  int StartLine() const {
    return LineAt(std::min(text.find_first_not_of(kWhiteSpace), text.size()));
  }
};

/// The value of one radix-16 token: an optional sign and hexadecimal digits.
std::optional<int64_t> HexValue(std::string_view token) {
  std::string text;
  if (token.starts_with('-') || token.starts_with('+')) {
    text += token.front();
    token.remove_prefix(1);
  }
  if (token.empty() || token.find_first_not_of("0123456789abcdefABCDEF") != token.npos) {
    return std::nullopt;
  }
  // The sign goes ahead of the "$" that marks hexadecimal for ParseInt: "-1F" becomes "-$1F",
  // which is -31. The digits were checked first, so a token with a prefix of its own, such as
  // "0x1F", has already been refused.
  const std::optional<ParsedInt> parsed = ParseInt(text + "$" + std::string(token), false);
  if (!parsed) return std::nullopt;
  return parsed->value;
}

/// Reads the statements one by one; holds the radix and the values read so far.
class CoeReader {
 public:
  std::optional<FileError> Read(const Statement& statement) {
    const size_t equals = statement.text.find('=');
    if (equals == std::string_view::npos) {
      return FileError{statement.StartLine(), "expected \"key = value;\""};
    }
    const std::string key = LowerCase(TrimWhiteSpace(statement.text.substr(0, equals)));
    if (key == "radix") return ReadRadix(statement, equals + 1);
    if (key == "coefdata" || key == "coefficient_vector") return ReadValues(statement, equals + 1);
    return FileError{statement.StartLine(), "unknown key " + Quote(key)};
  }

  std::variant<std::string, FileError> Finish() {
    if (!vector_read_) return FileError{0, "holds no \"coefdata = ...;\""};
    return list_;
  }

 private:
  std::optional<FileError> ReadRadix(const Statement& statement, size_t from) {
    const std::string_view value = TrimWhiteSpace(statement.text.substr(from));
    // Values are converted as they are read, so a radix arriving after them could no longer apply.
    // Before them it may be repeated, and the last one counts.
    if (vector_read_) return FileError{statement.StartLine(), "radix after the coefficients"};
    if (value != "10" && value != "16") {
      return FileError{statement.StartLine(), "radix " + Quote(value) + " is not 10 or 16"};
    }
    radix_ = value == "10" ? 10 : 16;
    return std::nullopt;
  }

  std::optional<FileError> ReadValues(const Statement& statement, size_t from) {
    if (vector_read_) return FileError{statement.StartLine(), "a second coefficient vector"};
    vector_read_ = true;
    // The "<=" gives the text after a last comma its own turn: "1,2," yields "1", "2" and an empty
    // token, which ReadValue refuses. A vector with nothing after "=" fails the same way.
    for (size_t start = from; start <= statement.text.size();) {
      const size_t end = std::min(statement.text.find(',', start), statement.text.size());
      const std::string_view raw = statement.text.substr(start, end - start);
      const std::string_view token = TrimWhiteSpace(raw);
      // Points at the token's first character, past any line breaks before it, so that the fault
      // names the token's own line. For a blank token it is the end of the piece.
      const size_t at = start + std::min(raw.find_first_not_of(kWhiteSpace), raw.size());
      if (std::optional<FileError> error = ReadValue(token, statement.LineAt(at))) return error;
      start = end + 1;
    }
    return std::nullopt;
  }

  std::optional<FileError> ReadValue(std::string_view token, int line) {
    if (token.empty()) return FileError{line, "empty value"};
    std::optional<int64_t> value;
    if (radix_ == 16) {
      value = HexValue(token);
    } else if (const std::optional<ParsedInt> parsed = ParseInt(token, false)) {
      value = parsed->value;
    }
    if (!value) {
      const char* what = radix_ == 16 ? " is not a hexadecimal value" : " is not an integer";
      return FileError{line, Quote(token) + what};
    }
    if (!list_.empty()) list_ += ',';
    list_ += std::to_string(*value);
    return std::nullopt;
  }

  int radix_ = 10;
  bool vector_read_ = false;
  std::string list_;
};

}  // namespace

std::variant<std::string, FileError> ListFromCoe(std::string_view content) {
  const std::string text = BlankHashComments(content);
  CoeReader reader;
  int line = 1;
  size_t start = 0;  // of the statement being collected
  int start_line = 1;
  bool in_comment = false;
  // A newline closes a comment before the test below, so the next statement starts at that newline
  // with the comment's line number, and LineAt counts the newline itself.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      in_comment = false;
    }
    if (in_comment) {
      start = i + 1;
      start_line = line;
      continue;
    }
    if (text[i] != ';') continue;
    const Statement statement{std::string_view(text).substr(start, i - start), start_line};
    // In "; note" nothing stands before the semicolon, so the rest of the line is skipped. In
    // "radix=10; note" the semicolon ends a statement, and "note" begins the next one.
    if (TrimWhiteSpace(statement.text).empty()) {
      in_comment = true;  // a ";" that ends no statement opens a comment line
    } else if (std::optional<FileError> error = reader.Read(statement)) {
      return *error;
    }
    start = i + 1;
    start_line = line;
  }
  // Whatever follows the last semicolon must be blank; a file that ends inside a comment leaves an
  // empty rest.
  const Statement rest{std::string_view(text).substr(start), start_line};
  if (!TrimWhiteSpace(rest.text).empty()) return FileError{rest.StartLine(), "missing \";\""};
  return reader.Finish();
}

}  // namespace ventaric
