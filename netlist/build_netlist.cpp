#include "netlist/build_netlist.h"

#include <algorithm>
#include <string>
#include <vector>

#include "cost/column_reducer.h"
#include "model/expression_name.h"
#include "netlist/build_bound.h"
#include "netlist/cell_building.h"
#include "netlist/netlist_error.h"
#include "netlist/register_builder.h"

namespace ventaric {

namespace {

// Gives an adder's output bits a word of their own, so that later adders read them by name.
void NameOutputWord(int32_t index, BuiltAdder& adder, Netlist& netlist) {
  if (adder.bits.empty()) return;
  const auto word = static_cast<int32_t>(netlist.words.size());
  Word named{AdderName(index), static_cast<uint8_t>(adder.bits.size()), {}};
  for (size_t col = 0; col < adder.bits.size(); ++col) {
    SignalColumn::Bit& bit = adder.bits[col];
    named.drivers.push_back(bit.net == kNoNet ? kZeroNet : bit.net);
    if (bit.net == kNoNet) continue;
    netlist.nets.push_back({NetKind::kWordBit, word, static_cast<int32_t>(col)});
    bit.net = static_cast<NetId>(netlist.nets.size() - 1);
  }
  netlist.words.push_back(std::move(named));
  netlist.adders.back().word = word;
}

std::vector<BuiltAdder> BuildSubexpressions(const AdderPlan& plan,
                                            ColumnReducer<CellBuilding>& reducer,
                                            Netlist& netlist) {
  std::vector<BuiltAdder> built(plan.subexpressions.size());
  for (size_t i = 0; i < plan.subexpressions.size(); ++i) {
    reducer.ReduceSum(plan.subexpressions[i].terms, built, built[i]);
    NameOutputWord(plan.tap_cnt() + static_cast<int32_t>(i), built[i], netlist);
  }
  return built;
}

// Bits of the output port: wide enough for every value, the bits above the adder's word
// constant (a sign-changing output is its word itself, two's complement).
void BuildOutputPort(const BuiltAdder& total, Netlist& netlist) {
  const auto width = static_cast<int>(total.bits.size());
  const auto upper = static_cast<int64_t>(total.upper);
  int port = width;
  if (!total.changes_sign && upper < 0) {
    port = width + 1;
    while (port < 64 && (upper >> (port - 1)) != -1) ++port;
  } else if (!total.changes_sign) {
    while (port < 64 && (total.upper >> port) != 0) ++port;
  }
  netlist.output_signed = total.changes_sign || upper < 0;
  for (int b = 0; b < std::max(port, 1); ++b) {
    if (b < width) {
      const NetId net = total.bits[static_cast<size_t>(b)].net;
      netlist.output.push_back(net == kNoNet ? kZeroNet : net);
    } else {
      netlist.output.push_back((total.upper >> b & 1U) != 0 ? kOneNet : kZeroNet);
    }
  }
}

void BuildOutput(const AdderPlan& plan, const std::vector<BuiltAdder>& built, uint64_t out_offset,
                 ColumnReducer<CellBuilding>& reducer, Netlist& netlist) {
  BuiltAdder total;
  reducer.ReduceOutput(plan.output_terms, built, out_offset, total);
  BuildOutputPort(total, netlist);
}

}  // namespace

Netlist BuildNetlist(const EstimateTrace& trace, const NetlistOptions& options) {
  if (const uint64_t cells = CellsToBuild(trace); cells > kMaxBuiltCells) {
    throw NetlistTooLarge(cells);
  }
  Netlist netlist;
  netlist.nets = {{NetKind::kConstant, 0, 0}, {NetKind::kConstant, 1, 0}};
  const std::vector<std::vector<NetId>> tap_bits =
      BuildRegisters(trace.word, trace.params.in_min, trace.params.in_max, trace.plan.tap_cnt(),
                     trace.params.decim, netlist);
  CellBuilding sink(tap_bits, static_cast<int32_t>(trace.plan.subexpressions.size()), netlist);
  ColumnReducer reducer(trace.word, trace.plan.tap_cnt(), SumRules::kExact, sink);
  const std::vector<BuiltAdder> built = BuildSubexpressions(trace.plan, reducer, netlist);
  BuildOutput(trace.plan, built, trace.word.out_offset, reducer, netlist);
  if (options.register_output) RegisterOutput(netlist);
  return netlist;
}

}  // namespace ventaric
