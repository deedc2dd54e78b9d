#include "estimate/direct_parts.h"

#include <algorithm>
#include <utility>

namespace ventaric {

namespace {

GraphNode Register(NodeRole role, int32_t label, int32_t source, NodeRate rate, int32_t sample,
                   uint64_t words = 1) {
  GraphNode node;
  node.kind = NodeKind::kRegister;
  node.role = role;
  node.label = label;
  if (role == NodeRole::kDelayLine) node.tap = label;
  node.source = source;
  node.rate = rate;
  node.sample = sample;
  node.words = words;
  return node;
}

std::vector<int32_t> DelayLine(int32_t input, int32_t tap_cnt, AdderGraph& graph) {
  std::vector<int32_t> taps{input};
  for (int32_t t = 1; t < tap_cnt; ++t) {
    taps.push_back(graph.Add(Register(NodeRole::kDelayLine, t, taps.back(), NodeRate::kSample, t)));
  }
  return taps;
}

std::vector<int32_t> PolyphaseDelayLine(int32_t input, int32_t tap_cnt, int64_t decim,
                                        bool count_unread, AdderGraph& graph) {
  std::vector<int32_t> recent{input};  // the newest samples, newest first
  const auto kept = static_cast<int32_t>(std::min<int64_t>(decim, tap_cnt));
  for (int32_t j = 1; j < kept; ++j) {
    recent.push_back(
        graph.Add(Register(NodeRole::kDecimator, j, recent.back(), NodeRate::kSample, j)));
  }
  if (decim > kept && count_unread) {
    const auto unread = static_cast<uint64_t>(decim - kept);
    graph.Add(Register(NodeRole::kDecimator, kept, recent.back(), NodeRate::kSample, -1, unread));
  }
  std::vector<int32_t> taps;
  for (int32_t t = 0; t < tap_cnt; ++t) {
    const int32_t d = t < kept ? recent[static_cast<size_t>(t)]
                               : taps[static_cast<size_t>(t - static_cast<int32_t>(decim))];
    taps.push_back(graph.Add(Register(NodeRole::kDelayLine, t, d, NodeRate::kOutput, t)));
  }
  return taps;
}

// The output's adders work once per output sample.
GraphNode OnceAnOutput(GraphNode node) {
  node.rate = NodeRate::kOutput;
  return node;
}

// The plan's terms with their sources as graph nodes: an expression index below the taps is a
// tap's word, above them a subexpression's adder.
std::vector<GraphTerm> GraphTerms(const std::vector<PlanTerm>& terms,
                                  const std::vector<int32_t>& expression_nodes) {
  std::vector<GraphTerm> mapped = terms;
  for (GraphTerm& term : mapped) term.source = expression_nodes[static_cast<size_t>(term.source)];
  return mapped;
}

// The role and label of the output adder a plan's sums end in.
struct OutputName {
  NodeRole role;
  int32_t label;
};

// The plan's subexpression adders, labelled from `labels` on, and its output adder.
void AddSums(const AdderPlan& plan, std::vector<int32_t> tap_nodes, OutputName output,
             int32_t& labels, AdderGraph& graph) {
  std::vector<int32_t>& expression_nodes = tap_nodes;
  for (const PlanSubexpression& s : plan.subexpressions) {
    GraphNode adder = OnceAnOutput(AdderNode(NodeKind::kAdder, NodeRole::kSubexpression, labels++,
                                             GraphTerms(s.terms, expression_nodes)));
    adder.weight = s.value;
    expression_nodes.push_back(graph.Add(std::move(adder)));
  }
  graph.Add(OnceAnOutput(AdderNode(NodeKind::kOutput, output.role, output.label,
                                   GraphTerms(plan.output_terms, expression_nodes))));
}

}  // namespace

AdderGraph DirectFrame(FilterForm form, std::vector<int64_t> coefs, const InputWord& word,
                       int64_t decim) {
  AdderGraph graph;
  graph.form = form;
  graph.coefs = std::move(coefs);
  graph.sample_cnt = graph.tap_cnt();
  graph.input_inverter = word.signed_input;
  graph.word_width = word.in_width;
  graph.decim = decim;
  graph.register_groups = {NodeRole::kDelayLine, NodeRole::kDecimator};
  return graph;
}

std::vector<int32_t> AddTapWords(int32_t tap_cnt, bool count_unread, AdderGraph& graph) {
  GraphNode input;
  input.sample = 0;
  input.tap = 0;  // without decimation the first tap reads the input itself
  // The counting weighs the input inverter as it weighs the adders: once per output sample.
  input.rate = NodeRate::kOutput;
  const int32_t x = graph.Add(std::move(input));
  if (tap_cnt == 0) return {};
  return graph.decim == 1 ? DelayLine(x, tap_cnt, graph)
                          : PolyphaseDelayLine(x, tap_cnt, graph.decim, count_unread, graph);
}

void AddPlanSums(const AdderPlan& plan, std::vector<int32_t> tap_nodes, AdderGraph& graph) {
  int32_t labels = plan.tap_cnt();
  AddSums(plan, std::move(tap_nodes), {NodeRole::kOutput, 0}, labels, graph);
}

void AddPhaseSums(const AdderPlan& plan, std::vector<int32_t> tap_nodes, int32_t phase,
                  int32_t& labels, AdderGraph& graph) {
  AddSums(plan, std::move(tap_nodes), {NodeRole::kPhaseOutput, phase}, labels, graph);
}

}  // namespace ventaric
