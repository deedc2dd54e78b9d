#include "study/form_choice.h"

namespace ventaric {

std::optional<std::vector<FilterForm>> ReadForms(std::string_view text) {
  if (text == "direct") return std::vector{FilterForm::kDirect};
  if (text == "transposed") return std::vector{FilterForm::kTransposed};
  if (text == "both") return std::vector{FilterForm::kDirect, FilterForm::kTransposed};
  return std::nullopt;
}

}  // namespace ventaric
