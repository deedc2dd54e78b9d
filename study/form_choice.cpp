#include "study/form_choice.h"

#include <algorithm>

namespace ventaric {

std::optional<std::vector<FilterForm>> ReadForms(std::string_view text) {
  if (text == "all") {
    std::vector<FilterForm> forms;
    for (const FormEntry& entry : FormTable()) {
      if (entry.in_all) forms.push_back(entry.form);
    }
    return forms;
  }
  // The name the two first forms had together before there were more.
  if (text == "both") return std::vector{FilterForm::kDirect, FilterForm::kTransposed};
  if (const std::optional<FilterForm> form = FormNamed(text)) return std::vector{*form};
  return std::nullopt;
}

const char* BlockOptionWithoutBlock(const BlockTexts& texts, std::span<const FilterForm> forms) {
  if (std::any_of(forms.begin(), forms.end(),
                  [](FilterForm form) { return FormOf(form).has_block; })) {
    return nullptr;
  }
  return texts.method       ? "--block"
         : texts.depth      ? "--block-depth"
         : texts.time       ? "--block-time"
         : texts.graph_file ? "--block-graph"
                            : nullptr;
}

}  // namespace ventaric
