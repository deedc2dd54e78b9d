#pragma once

#include <cstdint>
#include <optional>

#include "cost/input_word.h"
#include "cost/sum_range.h"
#include "model/adder_graph.h"
#include "model/cell_timing.h"

namespace ventaric {

/// How a form is pipelined: a register stage after every `levels` adder levels (0: none), or,
/// with a clock, the fewest pipeline registers whose critical path with `timing` fits its period.
struct Pipelining {
  int32_t levels = 0;
  std::optional<double> clock_hz;
  std::optional<CellTiming> timing;  ///< the library's delays, with a clock
};

/// The graph pipelined as `pipelining` asks, its sums counted by `rules` on `word` where a clock
/// is to be met. Throws ClockOutOfReach when even a stage after every adder level misses the
/// clock, FilterTooLarge when the latency would leave the sample count's range.
AdderGraph PipelinedGraph(AdderGraph graph, const InputWord& word, SumRules rules,
                          const Pipelining& pipelining);

}  // namespace ventaric
