#pragma once

#include <cstdint>
#include <vector>

#include "engine/pattern_dictionary.h"
#include "engine/record_arena.h"
#include "engine/records.h"

namespace ventaric {

/// The expressions of one estimate and the dictionary of their patterns; owns every record.
struct ExpressionSet {
  ExpressionSet() = default;
  ExpressionSet(const ExpressionSet&) = delete;
  ExpressionSet& operator=(const ExpressionSet&) = delete;

  /// Puts e at the head of the expression list with the next free index.
  void Push(TExp& e) {
    e.index = exp_cnt++;
    e.next = exps;
    exps = &e;
    by_index.push_back(&e);
  }

  RecordArena arena;
  PatternDictionary patterns{arena};
  TExp* exps = nullptr;         ///< every tap and subexpression, newest first
  int32_t tap_cnt = 0;          ///< taps are the expressions 0 to tap_cnt - 1
  int32_t exp_cnt = 0;          ///< expressions made so far: the next free index
  std::vector<TExp*> by_index;  ///< the expressions by index
};

}  // namespace ventaric
