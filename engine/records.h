#pragma once

#include <cstdint>

#include "model/digit_string.h"

namespace ventaric {

struct TOcc;

/// A tap's expression or an extracted subexpression (a pattern gets one when it is extracted).
// The fields are ordered so that the record packs into 80 bytes: millions of taps may have one.
struct TExp {
  TOcc* occs = nullptr;  ///< instances of a subexpression, newest first
  TExp* next = nullptr;  ///< next record of the expression list
  uint64_t used = 0;     ///< bit k: the k-th code from the end is covered by a subexpression
  int32_t count = 0;     ///< number of records in occs when the subexpression was chosen
  int32_t index = -1;    ///< expression number: taps first, then subexpressions
  DigitString digits;    ///< tap: digit string; subexpression: pattern string plus minimum shift
  uint8_t neg = 0;       ///< 1: the expression stands for the negation of what digits spell
};
static_assert(sizeof(TExp) == 80);

/// One instance of a subexpression inside an expression.
struct TOcc {
  TOcc* next = nullptr;   ///< next (older) instance of the same owner
  TExp* exp = nullptr;    ///< the expression in whose digits the instance lies
  uint64_t mask = 0;      ///< bit k: the instance covers the k-th code from the end of exp->digits
  TExp* owner = nullptr;  ///< the subexpression this is an instance of
};

}  // namespace ventaric
