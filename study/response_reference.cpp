#include "study/response_reference.h"

#include <string>

#include "syntax/parse_coefs.h"

namespace ventaric {
namespace {

/// The item behind each tap. The positions of the items go through the list parser, so that the
/// mirror mark places the reals exactly as it places the integers.
std::vector<int64_t> TapItems(const CoefItems& items) {
  ListTextBuilder positions(ListSize(items));
  for (size_t k = 0; k < items.items.size(); ++k) positions.Add(std::to_string(k));
  return ParseCoefs(std::move(positions).WithMark(items.mark, items.even), {})->coefs;
}

}  // namespace

std::vector<double> ReferenceTaps(const CoefItems& items) {
  const std::vector<double> values = std::get<std::vector<double>>(RealValues(items));
  std::vector<double> taps;
  for (const int64_t k : TapItems(items)) taps.push_back(values[static_cast<size_t>(k)]);
  return taps;
}

std::variant<ResolvedCoefs, CoefFault> ResolveWithReference(const CoefSource& source,
                                                            std::istream& in, bool reference) {
  if (!reference || source.quantization.kind == Quantization::Kind::kNone) {
    std::variant<IntegerCoefs, CoefFault> integers = ResolveCoefs(source, in);
    if (auto* fault = std::get_if<CoefFault>(&integers)) return std::move(*fault);
    return ResolvedCoefs{std::get<IntegerCoefs>(std::move(integers)), std::nullopt};
  }
  std::variant<CoefItems, CoefFault> items = LoadCoefItems(source, in);
  if (auto* fault = std::get_if<CoefFault>(&items)) return std::move(*fault);
  std::variant<IntegerCoefs, CoefFault> integers =
      QuantizeItems(std::get<CoefItems>(items), source);
  if (auto* fault = std::get_if<CoefFault>(&integers)) return std::move(*fault);
  return ResolvedCoefs{std::get<IntegerCoefs>(std::move(integers)),
                       ReferenceTaps(std::get<CoefItems>(items))};
}

}  // namespace ventaric
