#include "syntax/field_message.h"

#include <array>

#include "syntax/parse_real.h"

namespace ventaric {
namespace {

std::string_view KindNoun(FieldKind kind) {
  switch (kind) {
    case FieldKind::kCoefList:
      return "a valid coefficient list";
    case FieldKind::kInteger:
      return "an integer";
    case FieldKind::kPositiveInteger:
      return "a positive integer";
    case FieldKind::kReal:
      return "a number";
  }
  return "valid";
}

}  // namespace

std::string FieldMessage(Field field, FieldStatus status, std::string_view text) {
  if (status == FieldStatus::kOverflow) return std::string(kFloatingPointOverflow);
  return Quote(text) + " is not " + std::string(KindNoun(InfoOf(field).kind));
}

}  // namespace ventaric
