#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "model/adder_graph.h"

namespace ventaric {

/// No stage ends between adder levels: the planner then only measures them.
inline constexpr int32_t kUnlimitedLevels = std::numeric_limits<int32_t>::max() / 2;

/// A term of a planned adder: a term of the graph (its source a node), or the output of an
/// earlier adder that the same node is split into (its source that adder's index).
struct StagedTerm {
  GraphTerm term;
  bool from_split = false;
};

/// One adder of a pipelined graph and the stage it works in.
struct StagedAdder {
  std::vector<StagedTerm> terms;
  int32_t stage = 0;
};

/// Where the nodes of a graph work once it is pipelined.
struct PipelineStages {
  std::vector<int32_t> stage;  ///< of every node; a register's is the stage that reads it
  /// Of every adder node, the adders it becomes, the node itself last; empty for other nodes.
  std::vector<std::vector<StagedAdder>> adders;
  int32_t deepest_level = 0;  ///< the most adder levels within one stage
};

/// Places every node of `graph` in a stage so that no stage holds more than `levels` adder
/// levels (a k-term adder ceil(log2 k), except a wide multiplier-block adder, which stays
/// whole), and, where the graph has a multiplier block, the adders that sum its products start
/// a stage after the block's. A wide adder outside the block is split where a stage ends in it,
/// its terms paired the earliest first. A chain of partial sums (its registers, and the adders
/// only registers read) then moves to the latest stage its readers allow, so that the chain's
/// registers stay single and the new ones go on the block's narrower products.
PipelineStages StageGraph(const AdderGraph& graph, int32_t levels);

}  // namespace ventaric
