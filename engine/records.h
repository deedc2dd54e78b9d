#pragma once

#include <cstdint>
#include <vector>

#include "engine/digit_string.h"

namespace ventaric {

struct TOcc;

/// Where a pattern record stands with respect to the dictionary.
enum class PatternState : uint8_t { kInDictionary, kDropped, kExtracted };

/// Dictionary bookkeeping of a pattern record; meaningless for taps.
struct PatternSlot {
  uint64_t hash = 0;
  uint32_t seq = 0;  ///< creation number: the order of records of equal length
  PatternState state = PatternState::kInDictionary;
  bool dirty = false;  ///< count changed (or record made) since its bucket was walked
  const struct TExp* enum_exp = nullptr;  ///< expression whose patterns are being enumerated
  uint64_t enum_union = 0;                ///< masks of enum_exp's instances of this pattern
};

/// A tap's expression, a pattern of the dictionary, or an extracted subexpression.
/// The fields that a dictionary lookup touches come first, to share cache lines.
struct TExp {
  PatternSlot slot;
  TOcc* occs = nullptr;  ///< instances of a pattern or subexpression, newest first (in the
                         ///< dictionary also those removed as overlapping, marked)
  int32_t count = 0;     ///< number of live records in occs
  int32_t index = -1;    ///< expression number: taps first, then subexpressions
  DigitString digits;    ///< digit string; pattern string; pattern string plus minimum shift
  TExp* next = nullptr;  ///< next record of the expression list
  uint64_t used = 0;     ///< bit k: the k-th code from the end is covered by a subexpression
  uint8_t neg = 0;       ///< 1: the expression stands for the negation of what digits spell
  std::vector<TOcc*> instances;  ///< pattern occurrences lying in this expression (may be stale)
};

/// One instance of a pattern or subexpression inside an expression.
struct TOcc {
  TOcc* next = nullptr;   ///< next (older) instance of the same owner
  TOcc* prev = nullptr;   ///< previous (newer) instance of the same owner
  TExp* exp = nullptr;    ///< the expression in whose digits the instance lies
  uint64_t mask = 0;      ///< bit k: the instance covers the k-th code from the end of exp->digits
  TExp* owner = nullptr;  ///< the pattern or subexpression this is an instance of
  bool live = true;       ///< false once removed as overlapping
};

}  // namespace ventaric
