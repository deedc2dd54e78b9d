#pragma once

#include <string>
#include <string_view>

#include "model/quoted_text.h"
#include "syntax/input_fields.h"
#include "syntax/input_values.h"

namespace ventaric {

/// The message for a field whose text failed with `status`, e.g. "0" is not a positive integer.
std::string FieldMessage(Field field, FieldStatus status, std::string_view text);

}  // namespace ventaric
