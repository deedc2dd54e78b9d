#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ventaric {

/// Where a coefficient list carries its "*" mirror mark.
enum class Mark { kNone, kTail, kHead };

/// A coefficient list split into its mirror mark and its body.
struct MarkedList {
  Mark mark = Mark::kNone;
  bool even = false;      ///< the item next to the mark occurs twice
  std::string_view body;  ///< the items and their separators, a view into the list text
};

/// "," and ";", the separators of a coefficient list.
constexpr bool IsListSeparator(char c) { return c == ',' || c == ';'; }

/// Finds the mirror mark of a list without blanks at its ends; nullopt when both ends carry one.
std::optional<MarkedList> SplitMark(std::string_view text);

/// The taps of a list: the items as typed, or, with a mark, the items and their mirror image
/// (sharing the item next to the mark unless `even`).
std::vector<int64_t> ExpandMirror(std::vector<int64_t> typed, Mark mark, bool even);

/// `items` (the items joined by ",") with the mark of `list` put back in its normal form.
std::string WithMark(std::string items, const MarkedList& list);

}  // namespace ventaric
