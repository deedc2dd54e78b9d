#include "coefs/real_list.h"

#include <algorithm>
#include <variant>

#include "coefs/quantize.h"
#include "syntax/parse_int.h"

namespace ventaric {

std::optional<CoefItems> RealListItems(std::string_view text) {
  std::variant<CoefItems, FileError> read = ItemsFromText(text);
  auto* items = std::get_if<CoefItems>(&read);
  if (items == nullptr || std::holds_alternative<FileError>(RealValues(*items))) {
    return std::nullopt;
  }
  const bool integers =
      std::all_of(items->items.begin(), items->items.end(),
                  [](const CoefItem& item) { return ParseInt(item.text, false).has_value(); });
  if (integers) return std::nullopt;
  return std::move(*items);
}

}  // namespace ventaric
