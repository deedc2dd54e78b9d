#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "cost/input_word.h"
#include "model/output_rounding.h"

namespace ventaric {

/// The values the full-precision output takes.
struct OutputRange {
  int64_t min = 0;
  int64_t max = 0;

  /// The bits of its word: two's complement when it holds negative values.
  uint8_t Bits() const;
};

/// The range of the sum of taps[t] x sample_t plus the output offset, every reduced sample in
/// word.in_lo..in_hi. Nullopt when a bound leaves 64 bits.
std::optional<OutputRange> FullOutputRange(std::span<const int64_t> taps, const InputWord& word);

/// The cut that keeps the top `bits` of the full output, rounded as asked; `bits` 0 keeps every
/// bit. Throws OutputBitsOutOfRange when `bits` exceeds the full width, when no kept bit would
/// change (an output that varies in its low bits only, under a constant top) and when
/// convergent rounding would keep a signed output's sign bit alone.
OutputCut CutOutput(uint8_t bits, Rounding rounding, const OutputRange& full);

}  // namespace ventaric
