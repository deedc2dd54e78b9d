#pragma once

#include <cstdint>

#include "model/adder_graph.h"

namespace ventaric {

/// The adder levels on the graph's longest path from a register (or the input) to a register
/// or the output, a k-term adder counted as a balanced tree of ceil(log2 k) two-input levels.
int32_t AdderLevels(const AdderGraph& graph);

/// The graph pipelined: a register stage after every `levels` adder levels, counted from the
/// registers, and, where the graph has a multiplier block, one after the block, so that the
/// adders that sum its products start a stage of their own. A sum of many terms outside the
/// block (the direct form's output) is split into adders where a stage ends inside it. Every
/// path from the input to the output crosses the same number of new registers, which is the
/// latency added (in cycles of the clock the registers load with). A word of one input sample
/// that is wanted later is taken from the delay line where it holds that sample. `levels` 0
/// gives the graph as it is.
AdderGraph PipelineGraph(const AdderGraph& graph, int32_t levels);

}  // namespace ventaric
