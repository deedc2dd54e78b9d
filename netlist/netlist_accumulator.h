#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "cost/input_word.h"
#include "cost/tap_multipliers.h"
#include "netlist/built_adder.h"
#include "netlist/netlist.h"
#include "netlist/signal_column.h"

namespace ventaric {

/// Builds the cells of one multi-operand adder (the target) column by column, in the order and
/// with the reduction that the cell counting uses, but keeping the constants exact: the
/// subtracted sum's constant includes each term's shifted constant, the subtracted sum's
/// dropped upper bits lower the target's constant, and a sign-changing sum has at least one bit.
///
/// A target is built in this order: ResetSum, any number of AddTap / AddAdder, ResolveNeg,
/// then CountCols (or, for the output, AddOffsetBits and CountCols).
class NetlistAccumulator {
 public:
  /// `tap_bits` holds each tap's reduced sample, least significant bit first.
  NetlistAccumulator(const InputWord& word, const std::vector<std::vector<NetId>>& tap_bits,
                     Netlist& netlist);

  /// Makes `target` the adder being built; `adder` names it (expression index or kOutputAdder).
  void ResetSum(int32_t adder, BuiltAdder& target);

  void AddTap(int32_t t, uint8_t s, bool subtracted);
  void AddAdder(const BuiltAdder& e, uint8_t s, bool subtracted);

  /// Builds the subtracted sum and inverts it into the added columns.
  void ResolveNeg();

  /// Adds a constant one to every column in which `offset` has a one-bit.
  void AddOffsetBits(uint64_t offset);

  /// Builds the added columns; a column holding a constant one starts with an inverter. Leaves
  /// the target's multipliers, constant and bits; returns the width.
  uint8_t CountCols();

 private:
  using Columns = std::array<SignalColumn, 64>;
  struct Range {
    uint8_t width = 0;
    uint64_t upper = 0;
    bool changes_sign = false;
  };

  void AddMult(int32_t tap, uint64_t u, bool subtracted);
  Range SumRange(const TapMultipliers& m, uint64_t c) const;
  void ReduceColumn(Columns& cols, bool subtracted, uint8_t col);
  void ReduceBits(Columns& cols, bool subtracted, uint8_t col, CellKind kind);
  void InvertConstantOne(uint8_t col);
  NetId MakeCell(CellKind kind, bool subtracted, uint8_t col, std::array<NetId, 3> in);

  InputWord word_;
  const std::vector<std::vector<NetId>>& tap_bits_;
  Netlist& netlist_;
  int32_t adder_ = kOutputAdder;
  BuiltAdder* target_ = nullptr;
  AdderCells* cells_ = nullptr;
  TapMultipliers target_mults_;
  TapMultipliers neg_mults_;
  uint64_t neg_bias_ = 0;
  uint64_t ones_ = 0;  // bit col: column col holds a constant one
  Columns pos_cols_;
  Columns neg_cols_;
  std::array<std::array<uint16_t, 3>, 64> pos_ordinals_{};
  std::array<std::array<uint16_t, 3>, 64> neg_ordinals_{};
};

}  // namespace ventaric
