#include "engine/pattern_string.h"

namespace ventaric {

namespace {

uint64_t Binomial(uint64_t n, uint64_t k) {
  uint64_t result = 1;
  for (uint64_t i = 1; i <= k; ++i) result = result * (n - k + i) / i;
  return result;
}

uint64_t HashCodes(const DigitString& codes) {
  uint64_t h = 0xcbf29ce484222325ULL ^ codes.size();
  for (size_t i = 0; i < codes.size(); ++i) h = (h ^ codes[i]) * 0x100000001b3ULL;
  return h ^ (h >> 29);
}

}  // namespace

int MaxPickedDigits(size_t codes) {
  if (codes <= kFullEnumerationCodes) return static_cast<int>(codes);
  uint64_t masks = 0;
  int picked = 1;
  while (masks + Binomial(codes, static_cast<uint64_t>(picked) + 1) <= kMaskBudget) {
    ++picked;
    masks += Binomial(codes, static_cast<uint64_t>(picked));
  }
  return picked;
}

uint64_t PatternCount(size_t codes) {
  uint64_t count = 0;
  const int max_picked = MaxPickedDigits(codes);
  for (int picked = 2; picked <= max_picked; ++picked) {
    count += Binomial(codes, static_cast<uint64_t>(picked));
  }
  return count;
}

PatternKey BuildPattern(const DigitString& digits, uint64_t mask) {
  PatternKey key;
  bool have_reference = false;
  uint8_t reference_sign = 0;
  uint8_t skipped = 0;  // distance added by the unpicked digits since the last picked one
  for (size_t k = 0; mask != 0; ++k, mask >>= 1) {
    const uint8_t code = digits.FromEnd(k);
    if ((mask & 1U) == 0) {
      if (have_reference) skipped = static_cast<uint8_t>(skipped + (code & kGapBits) + 1);
    } else if (!have_reference) {
      have_reference = true;
      reference_sign = code & kNegativeBit;
    } else {
      key.codes.push_back(static_cast<uint8_t>((code ^ reference_sign) + skipped));
      skipped = 0;
    }
  }
  key.codes.Reverse();
  key.hash = HashCodes(key.codes);
  return key;
}

}  // namespace ventaric
