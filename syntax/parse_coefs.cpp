#include "syntax/parse_coefs.h"

#include "syntax/blanks.h"
#include "syntax/mirror_mark.h"
#include "syntax/parse_int.h"

namespace ventaric {
namespace {

/// The items of the body read in order; nullopt at the first one that is not an integer.
std::optional<std::vector<ParsedInt>> ReadItems(std::string_view body) {
  std::vector<ParsedInt> items;
  while (true) {
    const size_t end = body.find_first_of(",;");
    std::optional<ParsedInt> item = ParseInt(body.substr(0, end), false);
    if (!item) return std::nullopt;
    items.push_back(std::move(*item));
    if (end == std::string_view::npos) return items;
    body.remove_prefix(end + 1);
  }
}

std::string NormalText(const std::vector<ParsedInt>& items, const MarkedList& list) {
  std::string text;
  for (const ParsedInt& item : items) {
    if (!text.empty()) text += ',';
    text += item.text;
  }
  return WithMark(std::move(text), list);
}

/// The taps: the items as typed, or, with a mark, the items and their mirror image.
std::vector<int64_t> Expand(const std::vector<ParsedInt>& items, const MarkedList& list) {
  std::vector<int64_t> typed;
  typed.reserve(items.size());
  for (const ParsedInt& item : items) typed.push_back(item.value);
  if (list.mark == Mark::kNone) return typed;

  // `first` comes first in tap order; with odd symmetry the halves share the centre tap.
  const std::vector<int64_t> mirrored(typed.rbegin(), typed.rend());
  const std::vector<int64_t>& first = list.mark == Mark::kTail ? typed : mirrored;
  const std::vector<int64_t>& second = list.mark == Mark::kTail ? mirrored : typed;
  std::vector<int64_t> taps(first.begin(), list.even ? first.end() : first.end() - 1);
  taps.insert(taps.end(), second.begin(), second.end());
  return taps;
}

}  // namespace

std::optional<ParsedCoefs> ParseCoefs(std::string_view text, const std::vector<int64_t>& previous) {
  const std::optional<MarkedList> list = SplitMark(TrimBlanks(text));
  if (!list || list->body.empty()) return std::nullopt;
  const std::optional<std::vector<ParsedInt>> items = ReadItems(list->body);
  if (!items) return std::nullopt;
  std::vector<int64_t> coefs = Expand(*items, *list);
  const bool changed = coefs != previous;
  return ParsedCoefs{std::move(coefs), changed, NormalText(*items, *list)};
}

}  // namespace ventaric
