#include "cost/output_cut.h"

#include <bit>

#include "model/estimate_error.h"

namespace ventaric {
namespace {

// Adds c x, with x the sample that makes the sum least (to min) and most (to max).
bool AddTap(OutputRange& r, int64_t c, int64_t lo, int64_t hi) {
  int64_t at_lo = 0;
  int64_t at_hi = 0;
  if (__builtin_mul_overflow(c, lo, &at_lo) || __builtin_mul_overflow(c, hi, &at_hi)) return false;
  const bool rising = c >= 0;
  return !__builtin_add_overflow(r.min, rising ? at_lo : at_hi, &r.min) &&
         !__builtin_add_overflow(r.max, rising ? at_hi : at_lo, &r.max);
}

// The bits below which the rounded-up output varies: every bit of a word that changes sign,
// else those up to the highest where its least and greatest values differ.
uint8_t VaryingBits(const OutputRange& full, uint64_t constant) {
  const OutputRange shifted{static_cast<int64_t>(static_cast<uint64_t>(full.min) + constant),
                            static_cast<int64_t>(static_cast<uint64_t>(full.max) + constant)};
  if ((shifted.min < 0) != (shifted.max < 0)) return shifted.Bits();
  return static_cast<uint8_t>(
      std::bit_width(static_cast<uint64_t>(shifted.min) ^ static_cast<uint64_t>(shifted.max)));
}

}  // namespace

uint8_t OutputRange::Bits() const {
  if (min < 0) {
    const auto neg = static_cast<uint64_t>(-(min + 1));
    const uint64_t pos = max < 0 ? 0 : static_cast<uint64_t>(max);
    return static_cast<uint8_t>(std::bit_width(neg | pos) + 1);
  }
  const auto width = static_cast<uint8_t>(std::bit_width(static_cast<uint64_t>(max)));
  return width == 0 ? uint8_t{1} : width;
}

std::optional<OutputRange> FullOutputRange(std::span<const int64_t> taps, const InputWord& word) {
  const auto offset = static_cast<int64_t>(word.out_offset);
  OutputRange range{offset, offset};
  for (const int64_t c : taps) {
    if (!AddTap(range, c, word.in_lo, word.in_hi)) return std::nullopt;
  }
  return range;
}

OutputCut CutOutput(uint8_t bits, Rounding rounding, const OutputRange& full) {
  const uint8_t width = full.Bits();
  if (bits > width) throw OutputBitsOutOfRange(bits, width);
  if (bits == 0 || bits == width) return {};
  if (rounding == Rounding::kConvergent && full.min < 0 && bits == 1) {
    throw OutputBitsOutOfRange("Convergent rounding keeps at least 2 bits of a signed output");
  }
  const OutputCut cut{static_cast<uint8_t>(width - bits), rounding};
  if (VaryingBits(full, cut.Constant()) <= cut.drop) {
    throw OutputBitsOutOfRange("Output bits " + std::to_string(bits) +
                               " keep no bit that changes: the output varies in its low " +
                               std::to_string(VaryingBits(full, 0)) + " of " +
                               std::to_string(width) + " bits only");
  }
  return cut;
}

}  // namespace ventaric
