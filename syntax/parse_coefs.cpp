#include "syntax/parse_coefs.h"

#include <algorithm>

#include "syntax/blanks.h"
#include "syntax/mirror_mark.h"
#include "syntax/parse_int.h"

namespace ventaric {
namespace {

/// The items of the body: their values in order and their normalised texts joined by ",".
struct ReadList {
  std::vector<int64_t> values;
  std::string text;
};

/// Reads the items of the body in order; nullopt at the first one that is not an integer. Each
/// item goes straight into the values and the text, so that a long list costs little more than
/// its values.
std::optional<ReadList> ReadItems(std::string_view body) {
  ReadList list;
  list.values.reserve(
      static_cast<size_t>(std::count_if(body.begin(), body.end(), IsListSeparator)) + 1);
  list.text.reserve(body.size());
  while (true) {
    const size_t end = body.find_first_of(",;");
    const std::optional<ParsedInt> item = ParseInt(body.substr(0, end), false);
    if (!item) return std::nullopt;
    if (!list.values.empty()) list.text += ',';
    list.values.push_back(item->value);
    list.text += item->text;
    if (end == std::string_view::npos) return list;
    body.remove_prefix(end + 1);
  }
}

}  // namespace

std::optional<ParsedCoefs> ParseCoefs(std::string_view text, const std::vector<int64_t>& previous) {
  const std::optional<MarkedList> list = SplitMark(TrimBlanks(text));
  if (!list || list->body.empty()) return std::nullopt;
  std::optional<ReadList> items = ReadItems(list->body);
  if (!items) return std::nullopt;
  std::vector<int64_t> coefs = ExpandMirror(std::move(items->values), list->mark, list->even);
  const bool changed = coefs != previous;
  return ParsedCoefs{std::move(coefs), changed, WithMark(std::move(items->text), *list)};
}

}  // namespace ventaric
