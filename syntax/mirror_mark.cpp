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

}  // namespace ventaric
