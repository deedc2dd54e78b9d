#pragma once

#include <string>
#include <vector>

#include "cost/adder_counting.h"
#include "estimate/estimate_trace.h"
#include "model/cell_timing.h"

namespace ventaric {

/// The longest register-to-register path through the adders as the estimate builds them, with
/// the library's cell delays: from a flip-flop's clock edge through its output, the adders'
/// cells, to the data input of a flip-flop behind the output (the input sample counts as a
/// register output too).
struct CriticalPath {
  double clock_to_q_s = 0.0;
  double adders_s = 0.0;  ///< the latest output bit after the registers' outputs
  double setup_s = 0.0;
  uint32_t cell_depth = 0;  ///< cells on the longest chain, for comparison

  /// The shortest clock period: clock to output, the adders, setup.
  double PeriodS() const { return clock_to_q_s + adders_s + setup_s; }
  /// The highest sample rate without decimation, 1 / PeriodS(); 0 for a period of 0.
  double MaxRateHz() const { return PeriodS() > 0.0 ? 1.0 / PeriodS() : 0.0; }
};

/// The adders whose output a register or the output port takes: where register-to-register
/// paths end.
std::vector<const AdderCount*> PathEnds(const AdderGraph& graph, const AdderCounts& counts);

/// The critical path of a graph's counts made with depths and `timing`.
CriticalPath PathOf(const AdderGraph& graph, const AdderCounts& counts, const CellTiming& timing);

/// The critical path of every pipeline stage, the first stage first: the paths that end in the
/// registers after it (the last stage's end at the output).
std::vector<CriticalPath> StagePaths(const AdderGraph& graph, const AdderCounts& counts,
                                     const CellTiming& timing);

/// "7.191 ns = clock to output 0.219 + adders 6.697 + setup 0.275 (cell depth 30), at most
/// 139.1 MHz".
std::string CriticalPathText(const CriticalPath& path);

/// Seconds as nanoseconds with 3 decimals ("6.697"), "." whatever the locale.
std::string NanosecondsText(double seconds);

/// Hertz as megahertz with 1 decimal ("139.1").
std::string MegahertzText(double hertz);

/// The critical path of an estimate: its plan counted again with depths and delays.
CriticalPath CriticalPathOf(const EstimateTrace& trace, const CellTiming& timing);

}  // namespace ventaric
