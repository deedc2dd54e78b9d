#include "syntax/read_inputs.h"

#include "syntax/read_field.h"

namespace ventaric {

FieldTexts DefaultTexts() {
  FieldTexts texts;
  for (const FieldInfo& info : kFields) {
    texts[static_cast<size_t>(info.field)] = std::string(info.default_text);
  }
  return texts;
}

std::variant<InputValues, FieldError> ReadInputs(const FieldTexts& texts) {
  InputValues values;
  for (const FieldInfo& info : kFields) {
    const FieldUpdate update =
        ReadField(info.field, texts[static_cast<size_t>(info.field)], values);
    if (update.status != FieldStatus::kValid) return FieldError{info.field, update.status};
  }
  return values;
}

}  // namespace ventaric
