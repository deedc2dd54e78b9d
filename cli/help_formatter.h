#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <string_view>

namespace ventaric {

/// Columns that the help text fits in.
inline constexpr size_t kHelpWidth = 80;

/// `text` broken at blanks into lines of at most `width` characters, each indented by
/// `indent` blanks; a "\n" in `text` starts a new line. A word longer than a line stands alone.
std::string Wrapped(std::string_view text, size_t indent, size_t width);

/// Lays out each option as its name line followed by its description, wrapped and indented,
/// so that the help fits in kHelpWidth columns.
class HelpFormatter : public CLI::Formatter {
 public:
  std::string make_option(const CLI::Option* opt, bool is_positional) const override;
};

}  // namespace ventaric
