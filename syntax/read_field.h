#pragma once

#include <string>
#include <string_view>

#include "syntax/input_fields.h"
#include "syntax/input_values.h"

namespace ventaric {

/// The outcome of reading one field's text.
struct FieldUpdate {
  FieldStatus status;
  bool changed;      ///< the field's stored value differs from the one before (only when kValid)
  std::string text;  ///< normalised text to show in the field (only when kValid)
};

/// Reads `text` by the rules of `field`'s kind. When it is valid, its value replaces the
/// field's value in `values` (an update in place, so that a caller keeping the last values
/// sees which ones changed); otherwise `values` is left alone.
FieldUpdate ReadField(Field field, std::string_view text, InputValues& values);

}  // namespace ventaric
