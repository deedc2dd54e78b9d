#include "netlist/build_netlist.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "cost/column_reducer.h"
#include "cost/phase_output.h"
#include "cost/pruned_reads.h"
#include "cost/word_width.h"
#include "netlist/build_bound.h"
#include "netlist/cell_building.h"
#include "netlist/cleared_state.h"
#include "netlist/netlist_error.h"
#include "netlist/register_builder.h"

namespace ventaric {

namespace {

// Gives an adder's output bits a word of their own, so that later adders read them by name.
void NameOutputWord(const std::string& name, BuiltAdder& adder, Netlist& netlist) {
  if (adder.bits.empty()) return;
  const auto word = static_cast<int32_t>(netlist.words.size());
  Word named{name, static_cast<uint8_t>(adder.bits.size()), {}};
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

// A register of a sum: its source's word (the sum at position `sum`), every input sample
// `delay` older, from flip-flops that load through the enable when `enabled`; the node's pruned
// low bits have none.
BuiltAdder DelayedSum(const GraphNode& node, const BuiltAdder& source, int32_t sum, int32_t delay,
                      bool enabled, Netlist& netlist) {
  BuiltAdder delayed;
  delayed.mults = DelayedMults(source.mults, sum, delay);
  delayed.bias = source.bias;
  delayed.upper = source.upper;
  delayed.changes_sign = source.changes_sign;
  delayed.slack = source.slack + LowBits(node.pruned);
  std::vector<NetId> d;
  for (const SignalColumn::Bit& bit : source.bits) {
    d.push_back(d.size() < node.pruned ? kNoNet : bit.net);
  }
  for (const NetId q : RegisterWord(NodeName(node), d, enabled, netlist)) {
    delayed.bits.push_back({q, 0});
  }
  return delayed;
}

// Bits of the output port: wide enough for every value, the bits above the adder's word
// constant (a sign-changing output is its word itself, two's complement), the `drop` lowest
// left out.
void BuildOutputPort(const BuiltAdder& total, uint8_t drop, Netlist& netlist) {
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
  netlist.output.erase(netlist.output.begin(), netlist.output.begin() + drop);
}

// Bit b of an output's value, two's complement: its word's bit; above the word, the top bit of a
// word that changes sign, or the bit of the constant.
NetId OutputBit(const BuiltAdder& total, size_t b) {
  const size_t width = total.bits.size();
  if (b < width) {
    const NetId net = total.bits[b].net;
    return net == kNoNet ? kZeroNet : net;
  }
  if (total.changes_sign) return width == 0 ? kZeroNet : OutputBit(total, width - 1);
  return (total.upper >> std::min<size_t>(b, 63) & 1U) != 0 ? kOneNet : kZeroNet;
}

// The `width` bits of a phase's output that an interpolator keeps, the `drop` lowest left out.
std::vector<NetId> PhaseBits(const BuiltAdder& total, uint8_t drop, uint8_t width) {
  std::vector<NetId> bits;
  for (size_t b = drop; b < size_t{drop} + width; ++b) bits.push_back(OutputBit(total, b));
  return bits;
}

// Builds the graph's nodes in order: the input, the registers, the adders. A register that
// holds neither an input sample nor a sum (the decimator words beyond those the taps read) is
// counted by the estimate but not built.
class GraphBuilder {
 public:
  GraphBuilder(const EstimateTrace& trace, Netlist& netlist)
      : trace_(trace),
        graph_(trace.graph),
        netlist_(netlist),
        sample_bits_(graph_.nodes.size()),
        sources_(TermSources(graph_)),
        pruned_reads_(PrunedReads(graph_)),
        sums_(static_cast<size_t>(graph_.sum_cnt)),
        sink_(graph_, sample_bits_, netlist),
        reducer_(trace.word, graph_.sample_cnt, SumRules::kExact, sink_) {}

  void Build() {
    for (size_t i = 0; i < graph_.nodes.size(); ++i) {
      const GraphNode& node = graph_.nodes[i];
      if (node.kind == NodeKind::kInput) {
        sample_bits_[i] = BuildInput(trace_.word, trace_.params.in_min, trace_.params.in_max,
                                     graph_.input_inverter && graph_.sample_cnt > 0, netlist_);
      } else if (node.kind == NodeKind::kRegister) {
        if (node.sample >= 0 || node.sum >= 0) BuildRegister(i, node);
      } else {
        BuildAdder(node, pruned_reads_[i]);
      }
    }
    if (graph_.interp > 1) {
      const std::optional<OutputRange> range = CommutatorRange(graph_, trace_.word, phase_slack_);
      BuildCommutator(phases_, !range || range->min < 0, netlist_);
    }
  }

 private:
  void BuildRegister(size_t i, const GraphNode& node) {
    const GraphNode& source = graph_.nodes[static_cast<size_t>(node.source)];
    if (source.sum >= 0) {
      Sum(node) = DelayedSum(node, Sum(source), source.sum, RegisterDelay(graph_, node),
                             LoadsWithEnable(graph_, node), netlist_);
      return;
    }
    const std::vector<NetId>& d = sample_bits_[static_cast<size_t>(node.source)];
    if (d.empty()) return;  // a word of no bits needs no register
    sample_bits_[i] = RegisterWord(NodeName(node), d, LoadsWithEnable(graph_, node), netlist_);
  }

  void BuildAdder(const GraphNode& node, uint8_t aligned) {
    BuiltAdder& target = Sum(node);
    if (node.kind == NodeKind::kOutput) {
      const uint64_t offset = OutputWordOf(graph_, node, trace_.word).out_offset;
      reducer_.ReduceOutput(node.terms, sources_, sums_, offset, target);
      if (graph_.interp == 1) {
        BuildOutputPort(target, trace_.word.out_cut.drop, netlist_);
        return;
      }
      NameOutputWord(NodeName(node), target, netlist_);
      phases_.push_back(
          PhaseBits(target, trace_.word.out_cut.drop, trace_.counts.commutator_width));
      phase_slack_.push_back(target.slack);
      return;
    }
    reducer_.ReduceSum(node.terms, sources_, sums_, target, aligned);
    NameOutputWord(NodeName(node), target, netlist_);
  }

  BuiltAdder& Sum(const GraphNode& node) { return sums_[static_cast<size_t>(node.sum)]; }

  const EstimateTrace& trace_;
  const AdderGraph& graph_;
  Netlist& netlist_;
  std::vector<std::vector<NetId>> sample_bits_;
  std::vector<TermSource> sources_;
  std::vector<uint8_t> pruned_reads_;
  std::vector<BuiltAdder> sums_;
  std::vector<std::vector<NetId>> phases_;  ///< an interpolator's kept bits of every phase
  std::vector<uint64_t> phase_slack_;       ///< how far pruning can take each phase below
  CellBuilding sink_;
  ColumnReducer<CellBuilding> reducer_;
};

}  // namespace

Netlist BuildNetlist(const EstimateTrace& trace, const NetlistOptions& options) {
  if (const uint64_t cells = CellsToBuild(trace); cells > kMaxBuiltCells) {
    throw NetlistTooLarge(cells);
  }
  Netlist netlist;
  netlist.nets = {{NetKind::kConstant, 0, 0}, {NetKind::kConstant, 1, 0}};
  // An output that works at the input rate is made every sample, and every decim-th is kept;
  // one that works once per output reads registers loaded once every decim samples.
  const bool every_sample = trace.graph.output().rate == NodeRate::kSample;
  netlist.decim = every_sample ? 1 : trace.graph.decim;
  netlist.keep_every = every_sample ? trace.graph.decim : 1;
  netlist.latency = trace.graph.latency;
  netlist.interp = trace.graph.interp;
  netlist.output_cut = trace.word.out_cut;
  GraphBuilder(trace, netlist).Build();
  if (options.register_output) RegisterOutput(netlist);
  SetClearedResetValues(netlist);
  return netlist;
}

Expected<Netlist> TryBuildNetlist(const EstimateTrace& trace, const NetlistOptions& options) {
  try {
    return BuildNetlist(trace, options);
  } catch (const AbandonedEstimate& e) {
    return Error{"", std::nullopt, e.what()};
  }
}

}  // namespace ventaric
