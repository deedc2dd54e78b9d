#pragma once

#include <variant>

#include "syntax/input_fields.h"
#include "syntax/input_values.h"

namespace ventaric {

/// The texts of a fresh window's fields.
FieldTexts DefaultTexts();

/// The first field, in check order, whose text failed, and how (kInvalid or kOverflow).
struct FieldError {
  Field field;
  FieldStatus status;
};

/// Reads the seventeen texts in check order into fresh values; the first field that fails
/// stops the reading and is reported.
std::variant<InputValues, FieldError> ReadInputs(const FieldTexts& texts);

}  // namespace ventaric
