#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "cost/sum_range.h"
#include "netlist/built_adder.h"
#include "netlist/netlist.h"
#include "netlist/signal_column.h"

namespace ventaric {

/// The column reducer's sink that builds: every cell is appended to the netlist with its input
/// and output nets, and every adder's output keeps the net of each bit of its word. Adders are
/// named in the order they are built: the subexpressions by expression index, then the output.
class CellBuilding {
 public:
  using Bit = SignalColumn::Bit;
  using Column = SignalColumn;
  using Target = BuiltAdder;

  /// `tap_bits` holds each tap's reduced sample, least significant bit first.
  CellBuilding(const std::vector<std::vector<NetId>>& tap_bits, int32_t subexpressions,
               Netlist& netlist)
      : tap_bits_(tap_bits), subexpressions_(subexpressions), netlist_(netlist) {}

  void Prepare(Column& /*column*/) const {}

  void Begin(BuiltAdder& target);

  template <typename Columns>
  void PlaceTap(Columns& cols, int32_t tap, uint8_t s) const {
    const std::vector<NetId>& bits = tap_bits_[static_cast<size_t>(tap)];
    for (unsigned i = 0; i < bits.size() && s + i < 64; ++i) cols[s + i].Add({bits[i], 0});
  }

  template <typename Columns>
  void PlaceAdder(Columns& cols, const BuiltAdder& e, uint8_t s) const {
    for (unsigned i = 0; i < e.bits.size() && s + i < 64; ++i) {
      if (e.bits[i].net != kNoNet) cols[s + i].Add(e.bits[i]);
    }
  }

  std::pair<Bit, Bit> AddCell(CellKind kind, bool subtracted, uint8_t col,
                              const std::array<Bit, 3>& in, int n);
  Bit AddInverter(uint8_t col, Bit b);

  /// Throws NetlistTooWide: a sum that does not fit cannot be built exactly.
  [[noreturn]] void SumDoesNotFit() const;

  void SetWord(const SumRange& range);
  void SetColumn(uint8_t col, Column& column, bool constant_one);

 private:
  NetId MakeCell(CellKind kind, bool subtracted, uint8_t col, std::array<NetId, 3> in);

  const std::vector<std::vector<NetId>>& tap_bits_;
  int32_t subexpressions_;
  Netlist& netlist_;
  BuiltAdder* target_ = nullptr;
  int32_t adder_ = kOutputAdder;
  std::array<std::array<uint16_t, 3>, 64> pos_ordinals_{};
  std::array<std::array<uint16_t, 3>, 64> neg_ordinals_{};
};

}  // namespace ventaric
