#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "cost/column_accumulator.h"
#include "cost/input_word.h"
#include "engine/expression_set.h"
#include "engine/filter_params.h"
#include "engine/tallies.h"

namespace ventaric {

/// The most patterns the taps of one estimate may enumerate: far beyond real filters (a
/// thousand taps of 16-bit coefficients need about 50000), it keeps every estimate within
/// seconds and a few hundred megabytes.
inline constexpr uint64_t kEstimateMaskBudget = uint64_t{1} << 21;

/// One estimate and its working state, run step by step; every record it makes is released
/// with it.
class Estimator {
 public:
  explicit Estimator(const FilterParams& params);

  /// Runs every step in order and returns the tallies.
  Tallies Run();

  /// Trims the coefficient list and recodes every tap, entering its patterns in the dictionary.
  /// Throws FilterTooLarge, before any pattern is made, when the taps' patterns number more
  /// than kEstimateMaskBudget.
  void RecodeTaps();
  /// Fixes the output offset, the reduced input word and the register tallies (may throw
  /// InvalidFloatingPointOperation).
  void FixInputWord();
  void ExtractCommon();
  void ChoosePolarity();
  void CountSubexpressions();
  /// Places the output's terms; afterwards the output's multipliers equal the coefficients.
  void PlaceOutputTerms();
  void CountOutput();

  /// Whether the output's multiplier of every tap equals its coefficient (modulo 2^64).
  bool OutputRebuildsCoefficients() const;

  const std::vector<int64_t>& taps() const { return taps_; }
  uint64_t coef_sum() const { return coef_sum_; }
  const InputWord& input_word() const { return word_; }
  const Tallies& tallies() const { return tallies_; }
  ExpressionSet& expressions() { return set_; }
  const ExpressionSet& expressions() const { return set_; }

 private:
  const FilterParams& params_;
  std::vector<int64_t> taps_;
  uint64_t coef_sum_ = 0;
  ExpressionSet set_;
  InputWord word_;
  Tallies tallies_;
  std::optional<ColumnAccumulator> columns_;
  TExp* total_ = nullptr;
};

}  // namespace ventaric
