#include "estimate/pipeline.h"

#include <algorithm>
#include <cassert>
#include <map>
#include <utility>
#include <vector>

#include "estimate/pipeline_stages.h"
#include "model/estimate_error.h"

namespace ventaric {

namespace {

// Copies the graph node by node, the planned adders in place of each adder, and every term
// delayed by the stages between its word and its reader.
class PipelineBuilder {
 public:
  PipelineBuilder(const AdderGraph& graph, int32_t levels)
      : in_(graph),
        levels_(levels),
        stages_(StageGraph(graph, levels)),
        node_of_(graph.nodes.size(), -1) {
    out_ = graph;
    out_.nodes.clear();
    out_.nodes.reserve(graph.nodes.size());
    out_.sum_cnt = 0;
    for (const GraphNode& node : graph.nodes) {
      if (node.role == NodeRole::kStructural)
        next_structural_ = std::max(next_structural_, node.label + 1);
      if (node.role == NodeRole::kPipeline)
        next_pipeline_ = std::max(next_pipeline_, node.label + 1);
    }
  }

  AdderGraph Build() && {
    for (size_t i = 0; i < in_.nodes.size(); ++i) Emit(i);
    std::vector<NodeRole>& groups = out_.register_groups;
    if (added_register_ &&
        std::find(groups.begin(), groups.end(), NodeRole::kPipeline) == groups.end()) {
      groups.push_back(NodeRole::kPipeline);
    }
    const GraphNode& output = out_.output();
    const int64_t added = int64_t{output.stage} * RegisterDelay(out_, output);
    if (added > kMaxLatency - out_.sample_cnt) throw FilterTooLarge();
    out_.pipeline_levels = levels_;
    out_.latency += static_cast<int32_t>(added);
    out_.sample_cnt += static_cast<int32_t>(added);
    return std::move(out_);
  }

 private:
  // Samples are counted in 32 bits; a latency beyond this is a filter no one builds.
  static constexpr int64_t kMaxLatency = int64_t{1} << 30;

  void Emit(size_t i) {
    GraphNode node = in_.nodes[i];
    node.stage = stages_.stage[i];
    if (node.kind == NodeKind::kRegister) {
      const auto source = static_cast<size_t>(node.source);
      node.source = Delayed(node_of_[source], node.stage - stages_.stage[source]);
    }
    if (node.kind == NodeKind::kInput || node.kind == NodeKind::kRegister) {
      node_of_[i] = AddWord(std::move(node));
      return;
    }
    const std::vector<StagedAdder>& planned = stages_.adders[i];
    std::vector<int32_t> split;
    for (size_t g = 0; g + 1 < planned.size(); ++g) {
      GraphNode part = AdderNode(NodeKind::kAdder, NodeRole::kStructural, next_structural_++,
                                 Terms(i, g, split));
      part.rate = node.rate;
      part.stage = planned[g].stage;
      split.push_back(out_.Add(std::move(part)));
    }
    node.terms = Terms(i, planned.size() - 1, split);
    node_of_[i] = out_.Add(std::move(node));
  }

  std::vector<GraphTerm> Terms(size_t i, size_t g, const std::vector<int32_t>& split) {
    const std::vector<StagedAdder>& planned = stages_.adders[i];
    std::vector<GraphTerm> terms;
    for (const StagedTerm& staged : planned[g].terms) {
      const auto from = static_cast<size_t>(staged.term.source);
      const int32_t word = staged.from_split ? split[from] : node_of_[from];
      const int32_t ready = staged.from_split ? planned[from].stage : stages_.stage[from];
      terms.push_back(
          {Delayed(word, planned[g].stage - ready), staged.term.shift, staged.term.subtracted});
    }
    return terms;
  }

  // The node whose word is `word`'s, `cycles` loads later: a pipeline register, shared by every
  // reader, or a word of the delay line that holds that sample already.
  int32_t Delayed(int32_t word, int32_t cycles) {
    assert(cycles >= 0);
    std::vector<int32_t>& chain = delayed_[word];
    while (std::cmp_less(chain.size(), cycles)) {
      const int32_t from = chain.empty() ? word : chain.back();
      chain.push_back(NextLoad(from, out_.nodes[static_cast<size_t>(word)].stage +
                                         static_cast<int32_t>(chain.size()) + 1));
    }
    return cycles == 0 ? word : chain[static_cast<size_t>(cycles) - 1];
  }

  int32_t NextLoad(int32_t from, int32_t stage) {
    const GraphNode& source = out_.nodes[static_cast<size_t>(from)];
    const bool one_sample = source.sum < 0 && source.sample >= 0;
    const int32_t delay = RegisterDelay(out_, source);
    const int32_t sample = one_sample ? source.sample + delay : -1;
    if (one_sample) {
      if (const auto it = sample_words_.find({sample, delay}); it != sample_words_.end()) {
        return it->second;
      }
    }
    added_register_ = true;
    GraphNode reg;
    reg.kind = NodeKind::kRegister;
    reg.role = NodeRole::kPipeline;
    reg.label = next_pipeline_++;
    reg.sample = sample;
    reg.rate = source.rate;
    reg.stage = stage;
    reg.source = from;
    reg.words = 1;
    return AddWord(std::move(reg));
  }

  // Adds an input or register node; a word of one input sample is remembered by its sample and
  // by how far a register of its rate delays it (a register of any word that delays as far then
  // holds the same samples).
  int32_t AddWord(GraphNode node) {
    const bool one_sample = node.sum < 0 && node.sample >= 0;
    const std::pair<int32_t, int32_t> key{node.sample, RegisterDelay(out_, node)};
    const int32_t index = out_.Add(std::move(node));
    if (one_sample) sample_words_.emplace(key, index);
    return index;
  }

  const AdderGraph& in_;
  int32_t levels_;
  PipelineStages stages_;
  AdderGraph out_;
  std::vector<int32_t> node_of_;
  std::map<int32_t, std::vector<int32_t>> delayed_;
  std::map<std::pair<int32_t, int32_t>, int32_t> sample_words_;
  int32_t next_structural_ = 1;
  int32_t next_pipeline_ = 1;
  bool added_register_ = false;
};

}  // namespace

int32_t AdderLevels(const AdderGraph& graph) {
  return StageGraph(graph, kUnlimitedLevels).deepest_level;
}

AdderGraph PipelineGraph(const AdderGraph& graph, int32_t levels) {
  if (levels <= 0) return graph;
  return PipelineBuilder(graph, levels).Build();
}

}  // namespace ventaric
