#include "syntax/mirror_mark.h"

#include "syntax/blanks.h"

namespace ventaric {

std::optional<MarkedList> SplitMark(std::string_view text) {
  MarkedList list{Mark::kNone, false, text};
  if (text.size() < 2) return list;
  if (text.back() == '*') {
    if (text.front() == '*') return std::nullopt;
    list.mark = Mark::kTail;
    list.body = TrimTrailingBlanks(text.substr(0, text.size() - 1));
    list.even = !list.body.empty() && IsListSeparator(list.body.back());
    if (list.even) list.body.remove_suffix(1);
  } else if (text.front() == '*') {
    list.mark = Mark::kHead;
    list.body = TrimLeadingBlanks(text.substr(1));
    list.even = !list.body.empty() && IsListSeparator(list.body.front());
    if (list.even) list.body.remove_prefix(1);
  }
  return list;
}

std::string WithMark(std::string items, const MarkedList& list) {
  if (list.mark == Mark::kTail) items += list.even ? ",*" : "*";
  if (list.mark == Mark::kHead) items.insert(0, list.even ? "*," : "*");
  return items;
}

std::vector<int64_t> ExpandMirror(std::vector<int64_t> typed, Mark mark, bool even) {
  if (mark == Mark::kNone || typed.empty()) return typed;
  // `first` comes first in tap order; with odd symmetry the halves share the centre tap.
  const std::vector<int64_t> mirrored(typed.rbegin(), typed.rend());
  const std::vector<int64_t>& first = mark == Mark::kTail ? typed : mirrored;
  const std::vector<int64_t>& second = mark == Mark::kTail ? mirrored : typed;
  std::vector<int64_t> taps(first.begin(), even ? first.end() : first.end() - 1);
  taps.insert(taps.end(), second.begin(), second.end());
  return taps;
}

}  // namespace ventaric
