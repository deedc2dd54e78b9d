#include "coefs/paste_fault.h"

#include <variant>
#include <vector>

#include "coefs/coefs_file.h"
#include "coefs/quantize.h"
#include "syntax/field_message.h"
#include "syntax/parse_coefs.h"
#include "syntax/parse_int.h"

namespace ventaric {
namespace {

std::string FaultText(const FileError& error) {
  return error.line > 0 ? "line " + std::to_string(error.line) + ": " + error.message
                        : error.message;
}

/// The fault of a printed list, as --coefs-file gives it; nullopt when it reads.
std::optional<std::string> FileFault(std::string_view pasted) {
  if (pasted.find_first_of("\n[") == std::string_view::npos) return std::nullopt;
  std::variant<CoefItems, FileError> read = CoefsFromFileText(pasted);
  if (const auto* error = std::get_if<FileError>(&read)) return FaultText(*error);
  const std::variant<std::vector<double>, FileError> values = RealValues(std::get<CoefItems>(read));
  if (const auto* error = std::get_if<FileError>(&values)) return FaultText(*error);
  return std::nullopt;
}

/// The fault of a list in the field syntax, as --coefs gives it.
std::string ListFault(std::string_view text) {
  std::variant<CoefItems, FileError> read = ItemsFromText(text);
  if (const auto* error = std::get_if<FileError>(&read)) return FaultText(*error);
  const CoefItems& items = std::get<CoefItems>(read);
  const std::variant<std::vector<double>, FileError> values = RealValues(items);
  if (const auto* error = std::get_if<FileError>(&values)) return FaultText(*error);
  for (size_t k = 0; k < items.items.size(); ++k) {
    if (!ParseInt(items.items[k].text, false)) {
      return ItemMessage(k + 1, items.items[k].text, "is not an integer");
    }
  }
  return FieldMessage(Field::kCoefs, FieldStatus::kInvalid, text);
}

}  // namespace

std::optional<std::string> PasteFault(std::string_view pasted, std::string_view box_text) {
  if (ParseCoefs(box_text, {})) return std::nullopt;
  if (std::optional<std::string> fault = FileFault(pasted)) return fault;
  return ListFault(box_text);
}

}  // namespace ventaric
