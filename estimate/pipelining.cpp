#include "estimate/pipelining.h"

#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "cost/adder_counting.h"
#include "estimate/critical_path.h"
#include "estimate/form_table.h"
#include "estimate/pipeline.h"
#include "model/estimate_error.h"

namespace ventaric {

namespace {

// One way of pipelining and what it costs and reaches.
struct Candidate {
  int32_t levels = 0;
  int64_t flip_flops = 0;
  int32_t latency = 0;
  CriticalPath path;
};

Candidate Measure(const AdderGraph& graph, int32_t levels, const InputWord& word, SumRules rules,
                  const CellTiming& timing) {
  const AdderGraph pipelined = PipelineGraph(graph, levels);
  const AdderCounts counts = CountAdders(pipelined, word, {rules, true, &timing});
  return {levels, counts.tallies.area_cnt[kFf], pipelined.latency,
          PathOf(pipelined, counts, timing)};
}

// What the fastest pipelining reaches: its stage's period is one adder's carry chain or more.
std::string OutOfReach(const AdderGraph& graph, double clock_hz, const Candidate& fastest) {
  const std::string how =
      fastest.levels == 0
          ? "as it is, unpipelined,"
          : "with a register stage after every " +
                std::string(fastest.levels == 1
                                ? "adder level"
                                : std::to_string(fastest.levels) + " adder levels") +
                ",";
  return "no pipelining of the " + std::string(FormName(graph.form)) + " form reaches " +
         MegahertzText(clock_hz) + " MHz; at its fastest, " + how + " its slowest stage takes " +
         NanosecondsText(fastest.path.PeriodS()) + " ns (cell depth " +
         std::to_string(fastest.path.cell_depth) +
         ", the carry chain of its widest adder), at most " +
         MegahertzText(fastest.path.MaxRateHz()) + " MHz";
}

// The levels per stage with the fewest flip-flops whose period fits the clock, the lower
// latency of equals; every depth from none to one stage per adder level is measured.
int32_t FewestRegistersMeeting(const AdderGraph& graph, const InputWord& word, SumRules rules,
                               double clock_hz, const CellTiming& timing) {
  const double period_s = 1.0 / clock_hz;
  std::optional<Candidate> best;
  std::optional<Candidate> fastest;
  const int32_t deepest = AdderLevels(graph);
  for (int32_t levels = 0; levels <= deepest; ++levels) {
    Candidate candidate = Measure(graph, levels, word, rules, timing);
    if (!fastest || candidate.path.PeriodS() < fastest->path.PeriodS()) fastest = candidate;
    if (candidate.path.PeriodS() > period_s) continue;
    if (!best || std::tie(candidate.flip_flops, candidate.latency) <
                     std::tie(best->flip_flops, best->latency)) {
      best = candidate;
    }
  }
  if (!best) throw ClockOutOfReach(OutOfReach(graph, clock_hz, *fastest));
  return best->levels;
}

}  // namespace

AdderGraph PipelinedGraph(AdderGraph graph, const InputWord& word, SumRules rules,
                          const Pipelining& pipelining) {
  int32_t levels = pipelining.levels;
  if (pipelining.clock_hz && pipelining.timing) {
    levels = FewestRegistersMeeting(graph, word, rules, *pipelining.clock_hz, *pipelining.timing);
  }
  if (levels == 0) return graph;
  return PipelineGraph(graph, levels);
}

}  // namespace ventaric
