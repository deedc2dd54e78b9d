#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "cost/sum_range.h"
#include "model/adder_graph.h"
#include "netlist/built_adder.h"
#include "netlist/netlist.h"
#include "netlist/signal_column.h"

namespace ventaric {

/// The column reducer's sink that builds: every cell is appended to the netlist with its input
/// and output nets, and every adder's output keeps the net of each bit of its word. The adders
/// are built in the graph's node order and take their nodes' names.
class CellBuilding {
 public:
  using Bit = SignalColumn::Bit;
  using Column = SignalColumn;
  using Target = BuiltAdder;

  /// `sample_bits` holds, by graph node, the bits of every word of one reduced input sample,
  /// least significant first.
  CellBuilding(const AdderGraph& graph, const std::vector<std::vector<NetId>>& sample_bits,
               Netlist& netlist);

  void Prepare(Column& /*column*/) const {}

  void Begin(BuiltAdder& target);

  template <typename Columns>
  void PlaceSample(Columns& cols, int32_t node, uint8_t s) const {
    const std::vector<NetId>& bits = sample_bits_[static_cast<size_t>(node)];
    for (unsigned i = 0; i < bits.size() && s + i < 64; ++i) cols[s + i].Add({bits[i], 0});
  }

  template <typename Columns>
  void PlaceSum(Columns& cols, const BuiltAdder& e, uint8_t s) const {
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

  const AdderGraph& graph_;
  const std::vector<std::vector<NetId>>& sample_bits_;
  std::vector<int32_t> adder_nodes_;
  Netlist& netlist_;
  BuiltAdder* target_ = nullptr;
  std::array<std::array<uint16_t, 3>, 64> pos_ordinals_{};
  std::array<std::array<uint16_t, 3>, 64> neg_ordinals_{};
};

}  // namespace ventaric
