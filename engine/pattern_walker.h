#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "engine/pattern_key.h"
#include "engine/pattern_string.h"
#include "model/digit_string.h"

namespace ventaric {

/// Digit strings up to this many codes have every mask enumerated.
inline constexpr size_t kFullEnumerationCodes = 16;

/// Longer strings enumerate only the masks that pick few enough digits for their number to stay
/// within this budget.
inline constexpr uint64_t kMaskBudget = uint64_t{1} << 16;

/// The most digits one pattern of a string of `codes` codes may pick: every digit up to 16 codes,
/// else the largest p whose masks with 2 to p picked digits number at most kMaskBudget.
int MaxPickedDigits(size_t codes);

/// The number of patterns that PatternWalker visits for a string of `codes` codes.
uint64_t PatternCount(size_t codes);

/// The same, by the number of codes of the pattern string (index 1 to kMaxPatternCodes).
using CountsByLength = std::array<uint64_t, kMaxPatternCodes + 1>;
const CountsByLength& PatternCountsByLength(size_t codes);

/// The number of distinct pattern strings of `codes` codes among digits at bit positions 0 to
/// `top`: their codes' gaps plus one add up to at most `top`, and each code's sign may differ
/// from the reference digit's.
uint64_t DistinctPatternStrings(size_t codes, unsigned top);

/// Visits the patterns of digit strings in ascending mask order. Up to kFullEnumerationCodes
/// codes the key of each mask is made from the key of the mask without its top digit, so each
/// costs a few instructions; the walker keeps those keys between strings to reuse the memory.
class PatternWalker {
 public:
  /// Calls visit(mask, key, codes) for every mask that picks at least two digits of `digits`
  /// (and at most MaxPickedDigits), in ascending numeric order; codes is the length of the
  /// pattern string.
  template <typename Visit>
  void ForEach(const DigitString& digits, Visit&& visit);

 private:
  template <typename Visit>
  void EveryMask(const DigitPlaces& places, size_t codes, Visit& visit);
  template <typename Visit>
  void BoundedMasks(const DigitPlaces& places, size_t codes, Visit& visit);

  std::vector<PatternKey> keys_;    // by mask, for the masks below the top digit's bit
  std::vector<uint8_t> key_codes_;  // the codes that each of those keys packs
};

template <typename Visit>
void PatternWalker::ForEach(const DigitString& digits, Visit&& visit) {
  const size_t codes = digits.size();
  if (codes < 2) return;
  const DigitPlaces places(digits);
  if (codes <= kFullEnumerationCodes) {
    EveryMask(places, codes, visit);
  } else {
    BoundedMasks(places, codes, visit);
  }
}

// Ascending masks are, for each top digit in turn, that digit above every smaller mask in
// ascending order; the pattern of such a mask is the smaller mask's pattern with one code for
// the top digit put in front.
template <typename Visit>
void PatternWalker::EveryMask(const DigitPlaces& places, size_t codes, Visit& visit) {
  const auto top_digits = static_cast<unsigned>(codes);
  const uint64_t stored = uint64_t{1} << (top_digits - 1);
  if (keys_.size() < stored) {
    keys_.resize(stored);
    key_codes_.resize(stored);
  }
  for (unsigned k = 0; k + 1 < top_digits; ++k) {
    keys_[uint64_t{1} << k] = kEmptyPatternKey;
    key_codes_[uint64_t{1} << k] = 0;
  }
  for (unsigned top = 1; top < top_digits; ++top) {
    const uint64_t top_bit = uint64_t{1} << top;
    for (uint64_t rest = 1; rest < top_bit; ++rest) {
      const auto below = static_cast<unsigned>(std::bit_width(rest) - 1);
      const auto reference = static_cast<unsigned>(std::countr_zero(rest));
      const size_t rest_codes = key_codes_[rest];
      const PatternKey key =
          PrependCode(keys_[rest], rest_codes, PatternCode(places, top, below, reference));
      const uint64_t mask = top_bit | rest;
      if (mask < stored) {
        keys_[mask] = key;
        key_codes_[mask] = static_cast<uint8_t>(rest_codes + 1);
      }
      visit(mask, key, rest_codes + 1);
    }
  }
}

template <typename Visit>
void PatternWalker::BoundedMasks(const DigitPlaces& places, size_t codes, Visit& visit) {
  const int max_picked = MaxPickedDigits(codes);
  const uint64_t end = uint64_t{1} << codes;
  uint64_t mask = 3;
  while (mask < end) {
    const int picked = std::popcount(mask);
    if (picked > max_picked) {
      mask += mask & (~mask + 1);  // the next mask that clears the lowest run of picked digits
      continue;
    }
    if (picked >= 2) visit(mask, KeyOf(places, mask), static_cast<size_t>(picked - 1));
    ++mask;
  }
}

}  // namespace ventaric
