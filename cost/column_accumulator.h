#pragma once

#include <array>
#include <cstdint>

#include "cost/adder_count.h"
#include "cost/bit_column.h"
#include "cost/input_word.h"
#include "cost/tap_multipliers.h"
#include "model/tallies.h"

namespace ventaric {

/// Counts the cells of one multi-operand adder (the target) bit column by bit column.
///
/// A target is counted in this order: ResetSum, any number of AddTap / AddAdder, ResolveNeg,
/// CountCols. Added terms go into the positive columns; subtracted terms are summed apart and
/// their sum is inverted into the positive columns. Every cell adds 1 to both tallies of its
/// kind and to the target's own cells.
class ColumnAccumulator {
 public:
  /// With `track_depth`, every adder's col_depth tells how many cells deep its output bits are.
  ColumnAccumulator(const InputWord& word, int32_t tap_cnt, Tallies& tallies,
                    bool track_depth = false);

  /// Makes t the target and clears the columns and multipliers.
  void ResetSum(AdderCount& t);

  /// Places the reduced sample of tap t, shifted left by s, as a term of the target.
  void AddTap(int32_t t, uint8_t s, bool subtracted);

  /// Places the output of an adder counted earlier, shifted left by s, as a term of the target.
  void AddAdder(const AdderCount& e, uint8_t s, bool subtracted);

  /// Counts the cells of the subtracted sum and inverts it into the added columns.
  void ResolveNeg();

  /// Counts the cells of the added columns and leaves the target's multipliers, bias, width and
  /// empty columns. With the constant-one rule, a column whose offset bit is 1 starts with an
  /// inverter.
  void CountCols(bool constant_one_rule);

  /// Width (0 to 62) of the sum of m[t] x sample_t - c over the reduced range; adds the sum's
  /// constant upper bits to the target's bias. A sum that needs 64 bits or more gets the width
  /// of its wrapped bounds and marks the counting as wrapped.
  uint8_t SumRange(const TapMultipliers& m, uint64_t c);

  /// Whether a sum so far needed 64 bits or more, so that its width follows wrapped bounds.
  bool wrapped() const { return wrapped_; }

  /// The target's multiplier of tap t so far.
  uint64_t TargetMult(int32_t t) const { return target_mults_[t]; }

  /// The offset whose one-bits the output stage adds as constants.
  uint64_t out_offset() const { return word_.out_offset; }
  void AddToOffset(uint64_t value) { word_.out_offset += value; }

  /// Adds one constant addend bit to column col of the added sum.
  void AddConstantBit(uint8_t col) { pos_cols_[col].Add(0); }

 private:
  using Columns = std::array<BitColumn, 64>;

  void AddMult(int32_t tap, uint64_t u, bool subtracted);
  void PlaceColumns(Columns& cols, uint8_t s, int k, uint64_t zero, const AdderCount* e);
  void ReduceColumn(Columns& cols, uint8_t col, bool constant_one_first);
  void ReduceColumnSize(Columns& cols, uint8_t col, bool constant_one_first);
  void ReduceBits(Columns& cols, uint8_t col, int inputs, CellKind kind);
  void CountCells(CellKind kind, int32_t n);

  InputWord word_;
  Tallies& tallies_;
  bool track_depth_;
  AdderCount* target_ = nullptr;
  TapMultipliers target_mults_;
  TapMultipliers neg_mults_;
  uint64_t neg_bias_ = 0;
  bool wrapped_ = false;
  Columns pos_cols_;
  Columns neg_cols_;
};

}  // namespace ventaric
