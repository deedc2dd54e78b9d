#include "cli/help_formatter.h"

namespace ventaric {
namespace {

constexpr size_t kDescriptionIndent = 6;

void WrapParagraph(std::string_view text, const std::string& margin, size_t width,
                   std::string& out) {
  std::string line;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find(' ', start), text.size());
    const std::string_view word = text.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    if (!line.empty() && margin.size() + line.size() + 1 + word.size() > width) {
      out += margin + line + "\n";
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) out += margin + line + "\n";
}

}  // namespace

std::string Wrapped(std::string_view text, size_t indent, size_t width) {
  const std::string margin(indent, ' ');
  std::string out;
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    WrapParagraph(text.substr(start, end - start), margin, width, out);
    start = end + 1;
  }
  return out;
}

std::string HelpFormatter::make_option(const CLI::Option* opt, bool is_positional) const {
  const std::string name = make_option_name(opt, is_positional) + make_option_opts(opt);
  return Wrapped(name, 2, kHelpWidth) +
         Wrapped(make_option_desc(opt), kDescriptionIndent, kHelpWidth);
}

}  // namespace ventaric
