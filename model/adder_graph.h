#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/adder_plan.h"

namespace ventaric {

/// The architectures a filter can be built in.
enum class FilterForm : uint8_t {
  kDirect,      ///< a delay line of input samples, every product summed by one output adder
  kTransposed,  ///< one multiplier block on the input, a chain of adders and partial-sum registers
  kFolded,  ///< the direct form's delay line, a pre-adder per pair of equal taps, half the products
  kTransposedFullRate,  ///< the transposed form on the input itself, every cell at the input rate
};

enum class NodeKind : uint8_t { kInput, kRegister, kAdder, kOutput };

/// What a node is for; reports group the adders and registers by it.
enum class NodeRole : uint8_t {
  kInput,
  kDelayLine,      ///< register of input samples, one per tap
  kPreAdder,       ///< adder (or subtractor) of the two samples that share a coefficient
  kDecimator,      ///< register of the input samples between two outputs
  kPartialSum,     ///< register of a partial sum of the transposed chain
  kPipeline,       ///< register between two pipeline stages
  kSubexpression,  ///< multiplier-block adder shared by several uses
  kProduct,        ///< multiplier-block adder that forms one coefficient's product
  kStructural,     ///< adder of the transposed chain
  kOutput,         ///< the adder of the filter output
  kPhaseOutput,    ///< the output adder of one phase of an interpolator
};

/// Whether an adder of this role belongs to a multiplier block (the adders that form products
/// or shared parts of them), as against the adders that sum the products.
inline bool InMultiplierBlock(NodeRole role) {
  return role == NodeRole::kSubexpression || role == NodeRole::kProduct;
}

/// How often a node works (a register loads, an adder adds): every input sample, or once per
/// output sample. One graph may mix both, so that a polyphase form can run its parts at either.
enum class NodeRate : uint8_t { kSample, kOutput };

/// One input of an adder: the word of node `source`, shifted left by `shift` bit positions,
/// added or subtracted.
using GraphTerm = PlanTerm;

/// A node of the adder graph. Every node comes after the nodes it reads.
struct GraphNode {
  NodeKind kind = NodeKind::kInput;
  NodeRole role = NodeRole::kInput;
  int32_t label = 0;  ///< the number in its name: a tap, an expression or a decimator word
  /// The tap whose sample the word is, where the filter reads it as that tap (a delay line and
  /// the input in front of it); -1 otherwise.
  int32_t tap = -1;
  /// The input sample the word holds (0 the newest of an output) when it holds exactly one
  /// reduced sample that an adder reads; -1 otherwise.
  int32_t sample = -1;
  /// A sum's position among the graph's sums (adders and registers of sums); -1 otherwise.
  int32_t sum = -1;
  NodeRate rate = NodeRate::kSample;
  /// The pipeline stage it works in, 0 the first (every node, without pipelining); a pipeline
  /// register has the stage it feeds.
  int32_t stage = 0;
  // A register: the node it delays and how many words deep it is (a shift register of `words`
  // words; a reader sees the last one).
  int32_t source = -1;
  uint64_t words = 0;
  /// A register of a sum: the low bits it drops, its value truncated toward minus infinity to a
  /// multiple of 2^pruned (0: it keeps every bit).
  uint8_t pruned = 0;
  // An adder: its terms; the signed weight its sum has in the taps where the filter uses it
  // more than once (a shared subexpression summed by the output); the multiple of the input
  // word it forms where it reads the input word alone (a multiplier block's adder).
  std::vector<GraphTerm> terms;
  std::optional<int64_t> weight;
  std::optional<int64_t> multiple;

  friend bool operator==(const GraphNode&, const GraphNode&) = default;
};

/// What an exact search of a multiplier block found out about its adder count.
struct BlockProof {
  bool proven = false;      ///< no block of fewer adders forms the coefficients
  int32_t lower_bound = 0;  ///< the fewest adders the search has not ruled out
  friend bool operator==(const BlockProof&, const BlockProof&) = default;
};

/// The structure of a filter in one architecture: the input word, its registers and its adders,
/// as every consumer (counting, reports, netlist) walks it.
struct AdderGraph {
  FilterForm form = FilterForm::kDirect;
  std::vector<int64_t> coefs;    ///< the trimmed taps
  std::vector<GraphNode> nodes;  ///< node 0 is the input; the output adder is the last node
  int32_t sample_cnt = 0;        ///< input samples a sum can depend on: taps plus latency
  int32_t sum_cnt = 0;           ///< nodes that hold a sum
  bool input_inverter = false;   ///< the sign bit of a signed input is inverted first
  uint8_t word_width = 0;        ///< bits of the reduced input word
  int64_t decim = 1;             ///< input samples per output sample
  /// Cycles of the input clock from an input sample to the output it first enters.
  int32_t latency = 0;
  /// Sub-filters, each on its own phase of the input at the output rate (a polyphase
  /// decimator); 1 for a filter on the input itself.
  int32_t phases = 1;
  /// Output samples per input sample. Above 1 the graph is a polyphase interpolator: one output
  /// node per phase (kOutput, role kPhaseOutput, label the phase), in phase order and the last
  /// one last, each working once per input sample; the output commutator takes them in turn.
  int32_t interp = 1;
  /// A pipeline stage ends after every this many adder levels; 0 when not pipelined.
  int32_t pipeline_levels = 0;
  /// The kinds of register the architecture has, in the order reports list them (a kind may
  /// have no register in a small filter).
  std::vector<NodeRole> register_groups;
  /// The multiplier block's adders form multiples of the input word, so its lower bound (one
  /// adder per distinct odd coefficient magnitude other than 1) applies.
  bool multiplier_block = false;
  std::string block_method;  ///< how the multiplier block was chosen ("depth", ...), or empty
  std::optional<BlockProof> block_proof;  ///< what an exact search proved, when one ran

  int32_t tap_cnt() const { return static_cast<int32_t>(coefs.size()); }
  /// The output node; the last phase's of an interpolator.
  const GraphNode& output() const { return nodes.back(); }
  int32_t output_index() const { return static_cast<int32_t>(nodes.size()) - 1; }
  bool IsAdder(const GraphNode& node) const {
    return node.kind == NodeKind::kAdder || node.kind == NodeKind::kOutput;
  }

  /// Appends a node and returns its index; an adder, or a register of a sum, gets the next sum
  /// position.
  int32_t Add(GraphNode node) {
    const bool holds_sum = node.kind == NodeKind::kAdder || node.kind == NodeKind::kOutput ||
                           (node.kind == NodeKind::kRegister && node.source >= 0 &&
                            nodes[static_cast<size_t>(node.source)].sum >= 0);
    if (holds_sum) node.sum = sum_cnt++;
    nodes.push_back(std::move(node));
    return static_cast<int32_t>(nodes.size()) - 1;
  }

  friend bool operator==(const AdderGraph&, const AdderGraph&) = default;
};

/// How many input samples a register of the node's rate delays its word by: one at the input's
/// rate, decim once per output sample.
inline int32_t RegisterDelay(const AdderGraph& graph, const GraphNode& node) {
  return node.rate == NodeRate::kSample ? 1 : static_cast<int32_t>(graph.decim);
}

/// Whether a register loads through an enable: it works once per output sample, and outputs
/// are fewer than input samples; or it works once per input sample of an interpolator, whose
/// clock is the output's.
inline bool LoadsWithEnable(const AdderGraph& graph, const GraphNode& node) {
  if (node.kind != NodeKind::kRegister) return false;
  if (graph.interp > 1) return node.rate == NodeRate::kSample;
  return node.rate == NodeRate::kOutput && graph.decim > 1;
}

/// How many times a node works per output sample: decim times at the input's rate, else once.
/// The input inverter works at the input node's rate. An interpolator's nodes all work once per
/// input sample, which its counts weigh by.
inline uint64_t RunsPerOutput(const AdderGraph& graph, const GraphNode& node) {
  return node.rate == NodeRate::kSample ? static_cast<uint64_t>(graph.decim) : 1;
}

/// An adder node: `kind` kAdder or kOutput.
inline GraphNode AdderNode(NodeKind kind, NodeRole role, int32_t label,
                           std::vector<GraphTerm> terms) {
  GraphNode node;
  node.kind = kind;
  node.role = role;
  node.label = label;
  node.terms = std::move(terms);
  return node;
}

/// A node's name in reports, graphs and netlists: "x" the input, "tap<t>" and "dec<j>" the
/// direct form's registers, "f<t>" the pre-adder of taps t and T-1-t, "r<k>" a partial-sum
/// register, "q<k>" a pipeline register, "s<i>" a subexpression, "p<t>" a tap's product, "z<k>" a
/// structural adder, "out" the output, "y<q>" the output of phase q.
inline std::string NodeName(const GraphNode& node) {
  switch (node.role) {
    case NodeRole::kInput:
      return "x";
    case NodeRole::kDelayLine:
      return "tap" + std::to_string(node.label);
    case NodeRole::kDecimator:
      return "dec" + std::to_string(node.label);
    case NodeRole::kPreAdder:
      return "f" + std::to_string(node.label);
    case NodeRole::kPartialSum:
      return "r" + std::to_string(node.label);
    case NodeRole::kPipeline:
      return "q" + std::to_string(node.label);
    case NodeRole::kSubexpression:
      return "s" + std::to_string(node.label);
    case NodeRole::kProduct:
      return "p" + std::to_string(node.label);
    case NodeRole::kStructural:
      return "z" + std::to_string(node.label);
    case NodeRole::kOutput:
      return "out";
    case NodeRole::kPhaseOutput:
      return "y" + std::to_string(node.label);
  }
  return "";
}

}  // namespace ventaric
