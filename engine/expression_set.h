#pragma once

#include <cstdint>
#include <vector>

#include "engine/pattern_dictionary.h"
#include "engine/record_arena.h"
#include "engine/records.h"

namespace ventaric {

/// The expressions of one estimate and the dictionary of their patterns; owns every record.
/// It starts with the taps, recoded and their patterns entered; subexpressions join one by one.
class ExpressionSet {
 public:
  /// Makes a tap expression of every coefficient's digit string (taps get the indices 0 to
  /// taps.size() - 1), then enters their patterns in the dictionary in index order.
  explicit ExpressionSet(const std::vector<int64_t>& taps);
  ExpressionSet(const ExpressionSet&) = delete;
  ExpressionSet& operator=(const ExpressionSet&) = delete;

  /// Puts the subexpression s at the head of the expression list with the next free index.
  void Push(TExp& s);

  PatternDictionary& patterns() { return patterns_; }
  const PatternDictionary& patterns() const { return patterns_; }
  TExp* exps() const { return exps_; }          ///< every expression, newest first
  int32_t tap_cnt() const { return tap_cnt_; }  ///< taps are the expressions 0 to tap_cnt - 1
  int32_t exp_cnt() const { return exp_cnt_; }  ///< expressions made so far
  /// The expressions by index.
  const std::vector<TExp*>& by_index() const { return by_index_; }

 private:
  const std::vector<TExp*>& RecodeTaps(const std::vector<int64_t>& taps);

  RecordArena arena_;
  TExp* exps_ = nullptr;
  std::vector<TExp*> by_index_;
  int32_t tap_cnt_ = 0;
  int32_t exp_cnt_ = 0;
  PatternDictionary patterns_;  // after the taps, which size it
};

}  // namespace ventaric
