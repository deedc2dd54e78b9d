#include "netlist/cell_building.h"

#include "netlist/netlist_error.h"

namespace ventaric {

CellBuilding::CellBuilding(const AdderGraph& graph,
                           const std::vector<std::vector<NetId>>& sample_bits, Netlist& netlist)
    : graph_(graph), sample_bits_(sample_bits), netlist_(netlist) {
  for (size_t i = 0; i < graph.nodes.size(); ++i) {
    if (graph.IsAdder(graph.nodes[i])) adder_nodes_.push_back(static_cast<int32_t>(i));
  }
}

void CellBuilding::Begin(BuiltAdder& target) {
  const int32_t node = adder_nodes_[netlist_.adders.size()];
  const GraphNode& adder = graph_.nodes[static_cast<size_t>(node)];
  target = BuiltAdder{};
  target_ = &target;
  netlist_.adders.push_back({NodeName(adder),
                             node,
                             adder.role == NodeRole::kOutput,
                             0,
                             {},
                             static_cast<int32_t>(netlist_.cells.size()),
                             -1});
  pos_ordinals_ = {};
  neg_ordinals_ = {};
}

std::pair<CellBuilding::Bit, CellBuilding::Bit> CellBuilding::AddCell(CellKind kind,
                                                                      bool subtracted, uint8_t col,
                                                                      const std::array<Bit, 3>& in,
                                                                      int n) {
  const NetId sum =
      MakeCell(kind, subtracted, col, {in[0].net, in[1].net, n == 3 ? in[2].net : kNoNet});
  const uint32_t depth = in[static_cast<size_t>(n - 1)].depth + 1;
  return {{sum, depth}, {sum + 1, depth}};
}

CellBuilding::Bit CellBuilding::AddInverter(uint8_t col, Bit b) {
  return {MakeCell(kInv, false, col, {b.net, kNoNet, kNoNet}), b.depth + 1};
}

void CellBuilding::SumDoesNotFit() const { throw NetlistTooWide(); }

void CellBuilding::SetWord(const SumRange& range) {
  target_->upper = range.upper;
  target_->changes_sign = range.changes_sign;
  target_->bits.assign(range.width, {kNoNet, 0});
  netlist_.adders.back().width = range.width;
}

void CellBuilding::SetColumn(uint8_t col, Column& column, bool constant_one) {
  if (!column.empty()) {
    target_->bits[col] = column.TakeShallowest();
  } else if (constant_one) {
    target_->bits[col] = {kOneNet, 0};
  }
}

// Appends a cell of the target and its output nets (an adder's carry directly after its sum).
NetId CellBuilding::MakeCell(CellKind kind, bool subtracted, uint8_t col, std::array<NetId, 3> in) {
  auto& ordinal = (subtracted ? neg_ordinals_ : pos_ordinals_)[col][kind];
  const auto cell = static_cast<int32_t>(netlist_.cells.size());
  const auto sum = static_cast<NetId>(netlist_.nets.size());
  const NetId carry = kind == kInv ? kNoNet : sum + 1;
  const auto adder = static_cast<int32_t>(netlist_.adders.size()) - 1;
  netlist_.cells.push_back({kind, adder, subtracted, col, ordinal++, in, sum, carry});
  netlist_.nets.push_back({NetKind::kCellPin, cell, 0});
  if (carry != kNoNet) netlist_.nets.push_back({NetKind::kCellPin, cell, 1});
  ++netlist_.adders.back().cells[kind];
  return sum;
}

}  // namespace ventaric
