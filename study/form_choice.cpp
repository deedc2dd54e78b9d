#include "study/form_choice.h"

namespace ventaric {

std::optional<std::vector<FilterForm>> ReadForms(std::string_view text) {
  if (text == "both") {
    std::vector<FilterForm> forms;
    for (const FormEntry& entry : FormTable()) forms.push_back(entry.form);
    return forms;
  }
  if (const std::optional<FilterForm> form = FormNamed(text)) return std::vector{*form};
  return std::nullopt;
}

}  // namespace ventaric
