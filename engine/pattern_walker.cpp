#include "engine/pattern_walker.h"

namespace ventaric {

namespace {

uint64_t Binomial(uint64_t n, uint64_t k) {
  uint64_t result = 1;
  for (uint64_t i = 1; i <= k; ++i) result = result * (n - k + i) / i;
  return result;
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
  for (const uint64_t n : PatternCountsByLength(codes)) count += n;
  return count;
}

CountsByLength PatternCountsByLength(size_t codes) {
  CountsByLength counts{};
  const int max_picked = MaxPickedDigits(codes);
  for (int picked = 2; picked <= max_picked; ++picked) {
    counts[static_cast<size_t>(picked - 1)] = Binomial(codes, static_cast<uint64_t>(picked));
  }
  return counts;
}

uint64_t DistinctPatternStrings(size_t codes, unsigned top) {
  // 2^codes * C(top, codes) stays below 2^63 for top up to 64 and codes up to 15.
  if (codes > top) return 0;
  return Binomial(top, codes) << codes;
}

}  // namespace ventaric
