#include "estimate/pipeline_stages.h"

#include <algorithm>
#include <bit>
#include <queue>
#include <tuple>
#include <utility>

namespace ventaric {

namespace {

// Where a word is ready: its stage and the adder levels it has passed in that stage.
struct Place {
  int32_t stage = 0;
  int32_t level = 0;
};

int32_t TreeLevels(size_t terms) {
  return terms <= 1 ? 0 : static_cast<int32_t>(std::bit_width(terms - 1));
}

// An operand while a wide adder is split: its terms so far, not yet an adder of their own.
struct Operand {
  Place place;
  std::vector<StagedTerm> terms;
  int32_t order = 0;  // ties go to the earlier operand, so that the split is deterministic

  bool operator>(const Operand& other) const {
    return std::tie(place.stage, place.level, order) >
           std::tie(other.place.stage, other.place.level, other.order);
  }
};

// Who reads a word directly: an adder (of the split) at a stage, or a register.
struct Reader {
  int32_t node = 0;
  int32_t adder = -1;  // the adder of the node's split; -1 for a register
};

class Stager {
 public:
  Stager(const AdderGraph& graph, int32_t levels)
      : graph_(graph), levels_(levels), places_(graph.nodes.size()) {
    result_.adders.resize(graph.nodes.size());
  }

  PipelineStages Run() && {
    for (size_t i = 0; i < graph_.nodes.size(); ++i) PlaceNode(i);
    RaiseChainAdders();
    for (const Place& place : places_) result_.stage.push_back(place.stage);
    return std::move(result_);
  }

 private:
  void PlaceNode(size_t i) {
    const GraphNode& node = graph_.nodes[i];
    if (node.kind == NodeKind::kInput) return;
    if (node.kind == NodeKind::kRegister) {
      places_[i] = {places_[static_cast<size_t>(node.source)].stage, 0};
      return;
    }
    if (node.terms.size() <= 2 || InMultiplierBlock(node.role)) {
      PlaceWhole(i);
    } else {
      PlaceSplit(i);
    }
    result_.deepest_level = std::max(result_.deepest_level, places_[i].level);
  }

  // Where a term's word is ready for `reader`: a product of the block reaches the adders that
  // sum the products one stage later.
  Place Ready(const GraphNode& reader, const GraphTerm& term) const {
    const GraphNode& source = graph_.nodes[static_cast<size_t>(term.source)];
    Place place = places_[static_cast<size_t>(term.source)];
    if (graph_.multiplier_block && !InMultiplierBlock(reader.role) && graph_.IsAdder(source) &&
        InMultiplierBlock(source.role)) {
      place = {place.stage + 1, 0};
    }
    return place;
  }

  // The place of an adder of `tree_levels` levels on operands ready at `a` and `b`: the later
  // stage, and there one level beyond the deepest operand; a new stage where that is too deep.
  Place Joined(Place a, Place b, int32_t tree_levels) const {
    const int32_t stage = std::max(a.stage, b.stage);
    const int32_t level =
        std::max(a.stage == stage ? a.level : 0, b.stage == stage ? b.level : 0) + tree_levels;
    if (level > levels_) return {stage + 1, tree_levels};
    return {stage, level};
  }

  void PlaceWhole(size_t i) {
    const GraphNode& node = graph_.nodes[i];
    Place ready;
    StagedAdder adder;
    for (const GraphTerm& term : node.terms) {
      const Place place = Ready(node, term);
      ready = Joined(ready, place, 0);
      adder.terms.push_back({term, false});
    }
    places_[i] = Joined(ready, {}, TreeLevels(node.terms.size()));
    adder.stage = places_[i].stage;
    result_.adders[i].push_back(std::move(adder));
  }

  // Pairs the two earliest operands until one is left; a pair that starts a later stage makes
  // every operand of several terms from an earlier stage an adder of its own.
  void PlaceSplit(size_t i) {
    const GraphNode& node = graph_.nodes[i];
    std::priority_queue<Operand, std::vector<Operand>, std::greater<>> operands;
    int32_t order = 0;
    for (const GraphTerm& term : node.terms) {
      operands.push({Ready(node, term), {{term, false}}, order++});
    }
    std::vector<StagedAdder>& split = result_.adders[i];
    while (operands.size() > 1) {
      Operand a = operands.top();
      operands.pop();
      Operand b = operands.top();
      operands.pop();
      Operand joined{Joined(a.place, b.place, 1), {}, order++};
      for (Operand* part : {&a, &b}) {
        if (part->terms.size() > 1 && part->place.stage < joined.place.stage) {
          split.push_back({std::move(part->terms), part->place.stage});
          part->terms = {{{static_cast<int32_t>(split.size() - 1), 0, false}, true}};
        }
        joined.terms.insert(joined.terms.end(), part->terms.begin(), part->terms.end());
      }
      operands.push(std::move(joined));
    }
    places_[i] = operands.top().place;
    split.push_back({operands.top().terms, places_[i].stage});
  }

  // Who reads every node directly, from the planned adders and the registers.
  std::vector<std::vector<Reader>> Readers() const {
    std::vector<std::vector<Reader>> readers(graph_.nodes.size());
    for (size_t j = 0; j < graph_.nodes.size(); ++j) {
      const GraphNode& node = graph_.nodes[j];
      if (node.kind == NodeKind::kRegister) {
        readers[static_cast<size_t>(node.source)].push_back({static_cast<int32_t>(j), -1});
      }
      const std::vector<StagedAdder>& adders = result_.adders[j];
      for (size_t g = 0; g < adders.size(); ++g) {
        for (const StagedTerm& term : adders[g].terms) {
          if (term.from_split) continue;
          readers[static_cast<size_t>(term.term.source)].push_back(
              {static_cast<int32_t>(j), static_cast<int32_t>(g)});
        }
      }
    }
    return readers;
  }

  // The earliest stage that reads node i: an adder's own, a register's.
  int32_t EarliestReading(const std::vector<Reader>& readers) const {
    int32_t earliest = kUnlimitedLevels;
    for (const Reader& reader : readers) {
      const auto node = static_cast<size_t>(reader.node);
      earliest =
          std::min(earliest, reader.adder >= 0
                                 ? result_.adders[node][static_cast<size_t>(reader.adder)].stage
                                 : places_[node].stage);
    }
    return earliest;
  }

  // Whether a node may move to a later stage: a register of a sum (its new registers then go on
  // the word it delays), or an adder that only registers read.
  bool Movable(size_t i, const std::vector<Reader>& readers) const {
    const GraphNode& node = graph_.nodes[i];
    if (node.kind == NodeKind::kRegister) {
      return graph_.nodes[static_cast<size_t>(node.source)].sum >= 0;
    }
    return node.kind == NodeKind::kAdder && result_.adders[i].size() == 1 &&
           std::all_of(readers.begin(), readers.end(),
                       [](const Reader& reader) { return reader.adder < 0; });
  }

  // From the last node back, so that every reader's stage is final when its source moves: a
  // chain of partial sums goes to the stage that reads it, so that its registers stay single
  // and the new ones go on the block's narrower products.
  void RaiseChainAdders() {
    const std::vector<std::vector<Reader>> readers = Readers();
    for (size_t i = graph_.nodes.size(); i-- > 0;) {
      if (readers[i].empty() || !Movable(i, readers[i])) continue;
      const int32_t earliest = EarliestReading(readers[i]);
      if (earliest <= places_[i].stage) continue;
      places_[i] = {earliest, graph_.nodes[i].kind == NodeKind::kRegister ? 0 : 1};
      if (!result_.adders[i].empty()) result_.adders[i][0].stage = earliest;
    }
  }

  const AdderGraph& graph_;
  int32_t levels_;
  std::vector<Place> places_;
  PipelineStages result_;
};

}  // namespace

PipelineStages StageGraph(const AdderGraph& graph, int32_t levels) {
  return Stager(graph, levels).Run();
}

}  // namespace ventaric
