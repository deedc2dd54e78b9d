/*
 * Tabulates at compile time how many masks each string length yields, in total and by pattern
 * length, so that those two queries are array reads; the other two compute on call.
 */
#include "engine/pattern_walker.h"

#include <cassert>

namespace ventaric {

namespace {

constexpr uint64_t Binomial(uint64_t n, uint64_t k) {
  uint64_t result = 1;
  // Multiplying first keeps the division exact: for C(5, 2) the result goes 1, 4, then 4 * 5 / 2 =
  // 10.
  for (uint64_t i = 1; i <= k; ++i) result = result * (n - k + i) / i;
  return result;
}

constexpr int ComputeMaxPickedDigits(size_t codes) {
  if (codes <= kFullEnumerationCodes) return static_cast<int>(codes);
  uint64_t masks = 0;
  int picked = 1;
  // With 17 codes, picking 2 to 8 digits makes 65518 masks; 9 would add 24310 and pass the budget
  // of 65536, so the answer is 8.
  while (masks + Binomial(codes, static_cast<uint64_t>(picked) + 1) <= kMaskBudget) {
    ++picked;
    masks += Binomial(codes, static_cast<uint64_t>(picked));
  }
  return picked;
}

constexpr CountsByLength ComputeCountsByLength(size_t codes) {
  CountsByLength counts{};
  const int max_picked = ComputeMaxPickedDigits(codes);
  for (int picked = 2; picked <= max_picked; ++picked) {
    counts[static_cast<size_t>(picked - 1)] = Binomial(codes, static_cast<uint64_t>(picked));
  }
  return counts;
}

// The counts of every string length, worked out once: they are asked for every tap.
constexpr auto kCountsByCodes = [] {
  std::array<CountsByLength, kMaxCodes + 1> table{};
  for (size_t codes = 0; codes <= kMaxCodes; ++codes) table[codes] = ComputeCountsByLength(codes);
  return table;
}();

constexpr auto kPatternCounts = [] {
  std::array<uint64_t, kMaxCodes + 1> table{};
  for (size_t codes = 0; codes <= kMaxCodes; ++codes) {
    for (const uint64_t n : kCountsByCodes[codes]) table[codes] += n;
  }
  return table;
}();

}  // namespace

int MaxPickedDigits(size_t codes) { return ComputeMaxPickedDigits(codes); }

uint64_t PatternCount(size_t codes) {
  assert(codes <= kMaxCodes);
  return kPatternCounts[codes];
}

const CountsByLength& PatternCountsByLength(size_t codes) {
  assert(codes <= kMaxCodes);
  return kCountsByCodes[codes];
}

uint64_t DistinctPatternStrings(size_t codes, unsigned top) {
  // 2^codes * C(top, codes) stays below 2^63 for top up to 64 and codes up to 15.
  if (codes > top) return 0;
  // The codes' running sums of gap plus one are distinct values from 1 to top, hence the binomial;
  // the shift counts the signs. Two codes with top 3 give 3 * 4 = 12.
  return Binomial(top, codes) << codes;
}

}  // namespace ventaric
