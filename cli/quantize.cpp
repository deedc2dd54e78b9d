#include "cli/quantize.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "syntax/parse_int.h"
#include "syntax/parse_real.h"

namespace ventaric {
namespace {

constexpr std::string_view kRealHint =
    "is not an integer (real values need --quantize BITS or --scale S)";

FileError ItemFault(const CoefItems& items, size_t k, std::string_view what) {
  return {items.items[k].line, ItemMessage(k + 1, items.items[k].text, what)};
}

std::variant<IntegerCoefs, FileError> AsWritten(const CoefItems& items) {
  ListTextBuilder list(ListSize(items));
  for (size_t k = 0; k < items.items.size(); ++k) {
    std::optional<ParsedInt> parsed = ParseInt(items.items[k].text, false);
    if (!parsed) {
      const bool real = ParseReal(items.items[k].text).status == RealStatus::kValid;
      return ItemFault(items, k, real ? kRealHint : "is not an integer");
    }
    list.Add(parsed->text);
  }
  return IntegerCoefs{std::move(list).WithMark(items.mark, items.even), std::nullopt};
}

/// The item's value as a real: an integer of the field syntax or a real number.
std::optional<double> RealValue(const std::string& text) {
  if (const std::optional<ParsedInt> parsed = ParseInt(text, false)) {
    return static_cast<double>(parsed->value);
  }
  const ParsedReal real = ParseReal(text);
  if (real.status != RealStatus::kValid) return std::nullopt;
  return real.value;
}

}  // namespace

std::variant<IntegerCoefs, FileError> ToIntegers(const CoefItems& items, const Quantization& q) {
  if (q.kind == Quantization::Kind::kNone) return AsWritten(items);
  std::vector<double> values;
  values.reserve(items.items.size());
  for (size_t k = 0; k < items.items.size(); ++k) {
    const std::optional<double> value = RealValue(items.items[k].text);
    if (!value) return ItemFault(items, k, "is not a number");
    values.push_back(*value);
  }
  double scale = q.scale;
  if (q.kind == Quantization::Kind::kBits) {
    double largest = 0.0;
    for (const double v : values) largest = std::max(largest, std::fabs(v));
    if (largest == 0.0) return FileError{0, "every coefficient is 0, so none can be scaled"};
    scale = (std::ldexp(1.0, q.bits - 1) - 1.0) / largest;
  }
  ListTextBuilder list(ListSize(items));
  for (size_t k = 0; k < values.size(); ++k) {
    const double rounded = std::round(values[k] * scale);
    // Integers of the field syntax run to 2^63 - 1; a double at 2^63 already lies beyond.
    if (!(std::fabs(rounded) < 0x1p63)) {
      return ItemFault(items, k, "times the scale does not fit in 64 bits");
    }
    list.Add(std::to_string(static_cast<int64_t>(rounded)));
  }
  return IntegerCoefs{std::move(list).WithMark(items.mark, items.even), scale};
}

}  // namespace ventaric
