#include "study/sweep.h"

#include <algorithm>
#include <cmath>

#include "coefs/quantize.h"
#include "coefs/quantize_setting.h"
#include "response/filter_response.h"
#include "study/response_reference.h"

namespace ventaric {
std::optional<BitsRange> ReadBitsRange(std::string_view text) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::optional<int> first = ReadBits(text.substr(0, colon));
  const std::optional<int> last = ReadBits(text.substr(colon + 1));
  if (!first || !last || *first > *last) return std::nullopt;
  return BitsRange{*first, *last};
}

namespace {

/// The estimate of the items quantized to `bits`, with the other fields' values `base` (or the
/// fault that every word length shares).
SweepRow EstimateAtBits(const CoefItems& items, const Expected<InputValues>& base, int bits,
                        FilterForm form, const BlockChoice& block, const Pipelining& pipelining) {
  SweepRow row{bits, 0.0, std::nullopt, {}, std::nullopt};
  const Quantization q{Quantization::Kind::kBits, bits, 1.0};
  Expected<IntegerCoefs> integers = ToIntegers(items, q);
  if (!integers) {
    row.fault = integers.error().message;
    return row;
  }
  IntegerCoefs& coefs = integers.value();
  row.scale = *coefs.scale;
  if (!base) {
    row.fault = base.error().message;
    return row;
  }
  InputValues values = base.value();
  values.filter.coefs = std::move(coefs.taps);
  Expected<std::vector<EstimateResult>> estimate =
      EstimateValues(values, std::span(&form, 1), block, pipelining);
  if (estimate) {
    row.result = std::move(estimate.value().front());
  } else {
    row.fault = estimate.error().message;
  }
  return row;
}

}  // namespace

std::vector<SweepRow> Sweep(const CoefItems& items, const FieldTexts& texts, BitsRange range,
                            const ResponseBands& bands, FilterForm form, const BlockChoice& block,
                            const Pipelining& pipelining, const OutputChoice& output) {
  std::optional<FilterResponse> reference;  // once a word length has read every item
  // The other fields are read once; the coefficients of each word length go in as integers.
  Expected<InputValues> base = ReadValues(texts, {});
  if (base) output.ApplyTo(base.value().filter);
  std::vector<SweepRow> rows;
  for (int bits = range.first; bits <= range.last; ++bits) {
    SweepRow& row = rows.emplace_back(EstimateAtBits(items, base, bits, form, block, pipelining));
    if (!row.result || bands.empty()) continue;
    if (!reference) reference.emplace(ReferenceTaps(items));
    const FilterResponse quantized(AsReals(row.result->trace.params.coefs));
    row.response = FiguresOf(quantized, &*reference, row.scale, bands);
  }
  return rows;
}

const SweepRow* FirstEstimated(const std::vector<SweepRow>& rows) {
  for (const SweepRow& row : rows) {
    if (row.result) return &row;
  }
  return nullptr;
}

}  // namespace ventaric
