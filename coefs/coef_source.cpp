#include "coefs/coef_source.h"

#include "coefs/coefs_file.h"
#include "coefs/nonzero_item_bound.h"
#include "syntax/parse_coefs.h"

namespace ventaric {
namespace {

CoefFault Placed(const CoefSource& source, const FileError& error) {
  if (!source.file) return {false, error.message};
  // A batch line answers a file of more taps than any estimate takes as it answers any filter
  // too large: with the estimate's own refusal of its "coefs".
  if (source.batch && IsTooManyTaps(error)) return {false, error.message};
  return {true, FileErrorText(*source.file, error)};
}

std::variant<CoefItems, FileError> ReadItems(const CoefSource& source, std::istream& in,
                                             NonzeroItemBound bound) {
  if (!source.file) return ItemsFromText(source.text);
  if (source.batch) return ReadBatchCoefsFile(*source.file, *source.batch, bound);
  return ReadCoefsFile(*source.file, in, bound);
}

std::variant<CoefItems, CoefFault> LoadItems(const CoefSource& source, std::istream& in,
                                             NonzeroItemBound bound) {
  std::variant<CoefItems, FileError> items = ReadItems(source, in, bound);
  if (const auto* error = std::get_if<FileError>(&items)) return Placed(source, *error);
  CoefItems& read = std::get<CoefItems>(items);
  for (std::string& note : read.notes) note = FileErrorText(*source.file, {0, note});
  return std::move(read);
}

}  // namespace

std::variant<CoefItems, CoefFault> LoadCoefItems(const CoefSource& source, std::istream& in) {
  return LoadItems(source, in, {});
}

std::variant<IntegerCoefs, CoefFault> QuantizeItems(const CoefItems& items,
                                                    const CoefSource& source) {
  std::variant<IntegerCoefs, FileError> integers = ToIntegers(
      items, source.quantization, source.batch ? SettingNames::kBatchKeys : SettingNames::kOptions);
  if (const auto* error = std::get_if<FileError>(&integers)) return Placed(source, *error);
  IntegerCoefs& quantized = std::get<IntegerCoefs>(integers);
  quantized.notes = items.notes;
  return std::move(quantized);
}

std::variant<IntegerCoefs, CoefFault> ResolveCoefs(const CoefSource& source, std::istream& in) {
  if (!source.file && source.quantization.kind == Quantization::Kind::kNone) {
    if (std::optional<ParsedCoefs> parsed = ParseCoefs(source.text, {})) {
      return IntegerCoefs{source.text, std::move(parsed->coefs), std::nullopt};
    }
  }
  // The quantization is known here, so a list used as written may be refused while it is read.
  std::variant<CoefItems, CoefFault> items =
      LoadItems(source, in, AsWrittenBound(source.quantization));
  if (auto* fault = std::get_if<CoefFault>(&items)) return std::move(*fault);
  return QuantizeItems(std::get<CoefItems>(items), source);
}

}  // namespace ventaric
