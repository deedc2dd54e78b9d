#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "block/block_choice.h"
#include "coefs/coef_items.h"
#include "study/estimate_texts.h"
#include "study/output_request.h"
#include "study/response_bands.h"
#include "study/response_figures.h"
#include "syntax/input_values.h"

namespace ventaric {

/// The word lengths of a sweep, first to last, both included.
struct BitsRange {
  int first;
  int last;
};

/// Reads "A:B" with kMinBits <= A <= B <= kMaxBits; nullopt otherwise.
std::optional<BitsRange> ReadBitsRange(std::string_view text);

/// The estimate of the filter quantized to one word length, or why there is none.
struct SweepRow {
  int bits;
  double scale = 0.0;                         ///< the factor that made the integers
  std::optional<EstimateResult> result;       ///< absent when this word length failed
  std::string fault;                          ///< why it failed ("Filter too large to estimate")
  std::optional<ResponseFigures> response{};  ///< with bands, the estimated filter's figures
};

/// Quantizes `items` to every word length of `range` and estimates each with the other field
/// texts of `texts`. Gives one row per word length, ascending; a word length that fails does
/// not stop the others. With `bands`, each estimated row also has the figures of its response
/// in them and its quantization error, beside the real-valued filter's. A form with a multiplier
/// block has it chosen by `block`; every row is pipelined as `pipelining` asks and keeps the
/// output bits `output` asks for.
std::vector<SweepRow> Sweep(const CoefItems& items, const FieldTexts& texts, BitsRange range,
                            const ResponseBands& bands = {}, FilterForm form = FilterForm::kDirect,
                            const BlockChoice& block = {}, const Pipelining& pipelining = {},
                            const OutputChoice& output = {});

/// The first row that holds an estimate, or nullptr when every word length failed.
const SweepRow* FirstEstimated(const std::vector<SweepRow>& rows);

}  // namespace ventaric
