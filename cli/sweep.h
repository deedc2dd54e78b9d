#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/coef_items.h"
#include "cli/estimate.h"
#include "syntax/input_values.h"

namespace ventaric {

/// The word lengths of a sweep, first to last, both included.
struct BitsRange {
  int first;
  int last;
};

/// Reads "A:B" with kMinBits <= A <= B <= kMaxBits; nullopt otherwise.
std::optional<BitsRange> ReadBitsRange(std::string_view text);

/// The estimate of the filter quantized to one word length.
struct SweepRow {
  int bits;
  double scale;  ///< the factor that made the integers
  EstimateResult result;
};

/// Quantizes `items` to every word length of `range` and estimates each with the other field
/// texts of `texts`. Gives the rows in ascending word length, or the first fault, prefixed
/// with its word length ("at 12 bits: ...").
std::variant<std::vector<SweepRow>, std::string> Sweep(const CoefItems& items, FieldTexts texts,
                                                       BitsRange range);

/// The rows as a table: bits, the cells INV, HA, FA, FF, area in sqmm and power in uW.
std::string SweepTable(const std::vector<SweepRow>& rows);

}  // namespace ventaric
