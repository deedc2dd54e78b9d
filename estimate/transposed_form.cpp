#include "estimate/transposed_form.h"

#include <numeric>
#include <optional>
#include <utility>
#include <vector>

#include "block/block_methods.h"
#include "block/block_values.h"
#include "block/cell_candidates.h"
#include "cost/adder_counting.h"
#include "engine/adder_plan_builder.h"
#include "estimate/choose_block.h"
#include "model/phase_coefs.h"

namespace ventaric {

namespace {

// One transposed filter on one input word, added to a graph that may hold several (the
// sub-filters of a polyphase one): its multiplier block, then its chain, or several chains on
// the one block (the phases of an interpolator).
class SubFilter {
 public:
  /// `taps`: the filter's tap of every sub-tap; `labels`: the next free subexpression label.
  SubFilter(AdderGraph& graph, int32_t input, BlockLayout layout, std::vector<int32_t> taps,
            NodeRate rate, int32_t& labels)
      : graph_(graph),
        input_(input),
        layout_(std::move(layout)),
        taps_(std::move(taps)),
        rate_(rate),
        labels_(labels) {}

  /// Adds the block and the chain down to the first sub-tap; gives the terms of the first
  /// sub-tap's sum (its product and the register of the next partial sum).
  std::vector<GraphTerm> Build() && {
    AddMultiplierBlock();
    return AddChain(layout_.uses, taps_);
  }

  /// Adds the multiplier block alone.
  void AddMultiplierBlock() {
    const std::vector<BlockAdder>& adders = layout_.block.adders;
    for (size_t i = 0; i < adders.size(); ++i) {
      std::vector<GraphTerm> terms;
      for (const BlockTerm& term : adders[i].terms)
        terms.push_back({NodeOf(term.source), term.shift, term.negative});
      const NodeRole role = layout_.roles[i];
      const int32_t label =
          role == NodeRole::kProduct ? taps_[static_cast<size_t>(layout_.labels[i])] : labels_++;
      GraphNode adder = AdderNode(NodeKind::kAdder, role, label, std::move(terms));
      adder.multiple = static_cast<int64_t>(adders[i].value);
      adder.rate = rate_;
      node_of_.push_back(graph_.Add(std::move(adder)));
    }
  }

  /// Adds a chain on the block's products: z_k = product k + z_(k+1) one sample later, from the
  /// last sub-tap down to the second; `uses[k]` is sub-tap k's product, `taps[k]` its tap.
  /// Gives the terms of the first sub-tap's sum.
  std::vector<GraphTerm> AddChain(const std::vector<TapUse>& uses,
                                  const std::vector<int32_t>& taps) {
    const auto sub_taps = static_cast<int32_t>(uses.size());
    std::vector<GraphTerm> later;  // the register of z_(k+1), when there is one
    for (int32_t k = sub_taps - 1; k >= 1; --k) {
      const int32_t tap = taps[static_cast<size_t>(k)];
      std::vector<GraphTerm> terms = SumTerms(uses[static_cast<size_t>(k)], later);
      GraphTerm z = terms.front();
      if (terms.size() > 1) {
        GraphNode adder = AdderNode(NodeKind::kAdder, NodeRole::kStructural, tap, std::move(terms));
        adder.rate = rate_;
        z = {graph_.Add(std::move(adder)), 0, false};
      }
      later = {Delayed(z, tap)};
    }
    return sub_taps > 0 ? SumTerms(uses.front(), later) : std::vector<GraphTerm>{};
  }

 private:
  int32_t NodeOf(int32_t source) const {
    return source == kBlockInput ? input_ : node_of_[static_cast<size_t>(source)];
  }

  std::vector<GraphTerm> SumTerms(const TapUse& product,
                                  const std::vector<GraphTerm>& later) const {
    std::vector<GraphTerm> terms;
    if (product.adder != TapUse::kNoProduct)
      terms.push_back({NodeOf(product.adder), product.shift, product.negative});
    terms.insert(terms.end(), later.begin(), later.end());
    return terms;
  }

  // The register "r<tap>" of a partial sum z: it holds the word that z reads, one load later; a
  // word of one input sample stays one, a load older.
  GraphTerm Delayed(const GraphTerm& z, int32_t tap) {
    const GraphNode& source = graph_.nodes[static_cast<size_t>(z.source)];
    GraphNode reg;
    reg.kind = NodeKind::kRegister;
    reg.role = NodeRole::kPartialSum;
    reg.label = tap;
    reg.source = z.source;
    reg.words = 1;
    reg.rate = rate_;
    reg.sample = source.sample >= 0 ? source.sample + RegisterDelay(graph_, reg) : -1;
    return {graph_.Add(std::move(reg)), z.shift, z.subtracted};
  }

  AdderGraph& graph_;
  int32_t input_;
  BlockLayout layout_;
  std::vector<int32_t> taps_;
  NodeRate rate_;
  int32_t& labels_;
  std::vector<int32_t> node_of_;
};

// The graph's frame: coefficients, input word, decimation; no node yet.
AdderGraph TransposedFrame(const AdderPlan& plan, const InputWord& word, int64_t decim) {
  AdderGraph graph;
  graph.form = FilterForm::kTransposed;
  graph.coefs = plan.Coefs();
  graph.sample_cnt = plan.tap_cnt();
  graph.input_inverter = word.signed_input && plan.tap_cnt() > 0;
  graph.word_width = word.in_width;
  graph.decim = decim;
  graph.register_groups = {NodeRole::kPartialSum};
  graph.multiplier_block = true;
  return graph;
}

int32_t AddInput(AdderGraph& graph) {
  GraphNode input;
  input.sample = 0;
  return graph.Add(std::move(input));
}

// The transposed form on the input itself, working every sample: one block, one chain.
AdderGraph FullRateGraph(const AdderPlan& plan, const InputWord& word, int64_t decim,
                         ChosenBlock chosen) {
  AdderGraph graph = TransposedFrame(plan, word, decim);
  const int32_t x = AddInput(graph);
  graph.block_method = BlockMethodName(chosen.method);
  graph.block_proof = chosen.proof;
  std::vector<int32_t> taps(static_cast<size_t>(plan.tap_cnt()));
  std::iota(taps.begin(), taps.end(), 0);
  int32_t labels = plan.tap_cnt();
  std::vector<GraphTerm> terms =
      SubFilter(graph, x, std::move(chosen.layout), std::move(taps), NodeRate::kSample, labels)
          .Build();
  graph.Add(AdderNode(NodeKind::kOutput, NodeRole::kOutput, 0, std::move(terms)));
  return graph;
}

// The adder cells of a graph as the transposed form counts them: its half and full adders,
// then its inverters, which take far less area.
std::pair<int64_t, int64_t> AdderCells(const AdderGraph& graph, const InputWord& word) {
  const CellCounts cells = CountAdders(graph, word, {SumRules::kExact}).tallies.area_cnt;
  return {int64_t{cells[kHa]} + cells[kFa], cells[kInv]};
}

// The candidate block with the fewest counted half and full adders, then the fewest
// inverters, in the full-rate form of the plan's taps; the first of equals.
ChosenBlock FewestCellsBlock(const AdderPlan& plan, const InputWord& word,
                             const BlockChoice& choice) {
  const std::vector<int64_t> coefs = plan.Coefs();
  std::optional<ChosenBlock> best;
  std::pair<int64_t, int64_t> best_cells;
  for (const MultiplierBlock& candidate : CellCandidates(BlockTargets(coefs), choice.max_depth)) {
    ChosenBlock chosen{BlockMethod::kCells, LayOutBlock(candidate, coefs), {}};
    const std::pair<int64_t, int64_t> cells =
        AdderCells(FullRateGraph(plan, word, 1, chosen), word);
    if (!best || cells < best_cells) {
      best = std::move(chosen);
      best_cells = cells;
    }
  }
  return *std::move(best);
}

ChosenBlock BlockOf(const AdderPlan& plan, const InputWord& word, const BlockChoice& block) {
  if (block.method == BlockMethod::kCells && Optimisable(plan)) {
    return FewestCellsBlock(plan, word, block);
  }
  return ChooseBlock(plan, block);
}

// What an exact search proved of every phase's block: proven when every one is, the lower
// bounds added up.
void AddProof(const std::optional<BlockProof>& phase, std::optional<BlockProof>& total) {
  if (!phase) return;
  if (!total) total = BlockProof{true, 0};
  total->proven = total->proven && phase->proven;
  total->lower_bound += phase->lower_bound;
}

// The polyphase decimator: the input's newest d samples in registers at the input rate, each
// phase's sample loaded once per output into a register of its own, a transposed sub-filter on
// every phase working once per output, their sums added by the output.
AdderGraph PolyphaseGraph(const AdderPlan& plan, const InputWord& word, int64_t decim,
                          const BlockChoice& block) {
  AdderGraph graph = TransposedFrame(plan, word, decim);
  graph.register_groups = {NodeRole::kDecimator, NodeRole::kDelayLine, NodeRole::kPartialSum};
  const auto d = static_cast<size_t>(decim);
  const std::vector<int64_t>& coefs = graph.coefs;
  std::vector<int32_t> recent{AddInput(graph)};  // the newest samples, newest first
  const size_t phases = std::min(d, coefs.size());
  int32_t labels = plan.tap_cnt();
  std::vector<GraphTerm> sums;
  for (size_t p = 0; p < phases; ++p) {
    if (p > 0) {
      GraphNode word_p;
      word_p.kind = NodeKind::kRegister;
      word_p.role = NodeRole::kDecimator;
      word_p.label = static_cast<int32_t>(p);
      word_p.source = recent.back();
      word_p.sample = static_cast<int32_t>(p);
      word_p.words = 1;
      recent.push_back(graph.Add(std::move(word_p)));
    }
    const std::vector<int64_t> phase = PhaseCoefs(coefs, p, d);
    if (phase.empty()) continue;
    GraphNode loaded;
    loaded.kind = NodeKind::kRegister;
    loaded.role = NodeRole::kDelayLine;
    loaded.label = static_cast<int32_t>(p);
    loaded.tap = static_cast<int32_t>(p);
    loaded.source = recent.back();
    loaded.sample = static_cast<int32_t>(p);
    loaded.rate = NodeRate::kOutput;
    loaded.words = 1;
    const int32_t input = graph.Add(std::move(loaded));
    const AdderPlan phase_plan = BuildAdderPlan(phase);
    ChosenBlock chosen = BlockOf(phase_plan, word, block);
    graph.block_method = BlockMethodName(chosen.method);
    AddProof(chosen.proof, graph.block_proof);
    std::vector<int32_t> taps;
    for (size_t m = 0; m < phase.size(); ++m) taps.push_back(static_cast<int32_t>(p + m * d));
    std::vector<GraphTerm> terms = SubFilter(graph, input, std::move(chosen.layout),
                                             std::move(taps), NodeRate::kOutput, labels)
                                       .Build();
    if (terms.size() == 1) {
      sums.push_back(terms.front());
      continue;
    }
    GraphNode sum = AdderNode(NodeKind::kAdder, NodeRole::kStructural, static_cast<int32_t>(p),
                              std::move(terms));
    sum.rate = NodeRate::kOutput;
    sums.push_back({graph.Add(std::move(sum)), 0, false});
  }
  graph.phases = static_cast<int32_t>(phases);
  GraphNode output = AdderNode(NodeKind::kOutput, NodeRole::kOutput, 0, std::move(sums));
  output.rate = NodeRate::kOutput;
  graph.Add(std::move(output));
  return graph;
}

}  // namespace

AdderGraph TransposedFormGraph(const AdderPlan& plan, const InputWord& word, int64_t decim,
                               const BlockChoice& block) {
  if (decim > 1 && plan.tap_cnt() > 0) return PolyphaseGraph(plan, word, decim, block);
  return FullRateGraph(plan, word, decim, BlockOf(plan, word, block));
}

AdderGraph TransposedInterpolatorGraph(const AdderPlan& plan, const InputWord& word, int64_t interp,
                                       const BlockChoice& block) {
  AdderGraph graph = TransposedFrame(plan, word, 1);
  graph.interp = static_cast<int32_t>(interp);
  graph.phases = graph.interp;
  const auto l = static_cast<size_t>(interp);
  graph.sample_cnt = PhaseLength(graph.coefs.size(), l);
  const int32_t x = AddInput(graph);
  ChosenBlock chosen = BlockOf(plan, word, block);
  graph.block_method = BlockMethodName(chosen.method);
  graph.block_proof = chosen.proof;
  const std::vector<TapUse> uses = chosen.layout.uses;
  std::vector<int32_t> all_taps(graph.coefs.size());
  std::iota(all_taps.begin(), all_taps.end(), 0);
  int32_t labels = plan.tap_cnt();
  SubFilter filter(graph, x, std::move(chosen.layout), all_taps, NodeRate::kSample, labels);
  filter.AddMultiplierBlock();
  for (size_t q = 0; q < l; ++q) {
    const size_t sub_taps = PhaseCoefs(graph.coefs, q, l).size();
    std::vector<TapUse> phase_uses;
    std::vector<int32_t> taps;
    for (size_t k = 0; k < sub_taps; ++k) {
      phase_uses.push_back(uses[q + k * l]);
      taps.push_back(static_cast<int32_t>(q + k * l));
    }
    graph.Add(AdderNode(NodeKind::kOutput, NodeRole::kPhaseOutput, static_cast<int32_t>(q),
                        filter.AddChain(phase_uses, taps)));
  }
  return graph;
}

AdderGraph TransposedFullRateGraph(const AdderPlan& plan, const InputWord& word, int64_t decim,
                                   const BlockChoice& block) {
  AdderGraph graph = FullRateGraph(plan, word, decim, BlockOf(plan, word, block));
  graph.form = FilterForm::kTransposedFullRate;
  return graph;
}

}  // namespace ventaric
