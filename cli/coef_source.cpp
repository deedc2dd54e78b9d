#include "cli/coef_source.h"

#include "cli/coefs_file.h"
#include "syntax/parse_coefs.h"

namespace ventaric {
namespace {

CoefFault Placed(const CoefSource& source, const FileError& error) {
  if (!source.file) return {false, error.message};
  return {true, FileErrorText(*source.file, error)};
}

std::variant<CoefItems, FileError> ReadItems(const CoefSource& source, std::istream& in) {
  if (!source.file) return ItemsFromText(source.text);
  if (source.batch) return ReadBatchCoefsFile(*source.file, *source.batch);
  return ReadCoefsFile(*source.file, in);
}

}  // namespace

std::variant<CoefItems, CoefFault> LoadCoefItems(const CoefSource& source, std::istream& in) {
  std::variant<CoefItems, FileError> items = ReadItems(source, in);
  if (const auto* error = std::get_if<FileError>(&items)) return Placed(source, *error);
  return std::get<CoefItems>(std::move(items));
}

std::variant<IntegerCoefs, CoefFault> QuantizeItems(const CoefItems& items,
                                                    const CoefSource& source) {
  std::variant<IntegerCoefs, FileError> integers = ToIntegers(
      items, source.quantization, source.batch ? SettingNames::kBatchKeys : SettingNames::kOptions);
  if (const auto* error = std::get_if<FileError>(&integers)) return Placed(source, *error);
  return std::get<IntegerCoefs>(std::move(integers));
}

std::variant<IntegerCoefs, CoefFault> ResolveCoefs(const CoefSource& source, std::istream& in) {
  if (!source.file && source.quantization.kind == Quantization::Kind::kNone &&
      ParseCoefs(source.text, {})) {
    return IntegerCoefs{source.text, std::nullopt};
  }
  std::variant<CoefItems, CoefFault> items = LoadCoefItems(source, in);
  if (auto* fault = std::get_if<CoefFault>(&items)) return std::move(*fault);
  return QuantizeItems(std::get<CoefItems>(items), source);
}

}  // namespace ventaric
