#include "netlist/build_bound.h"

#include <algorithm>

namespace ventaric {

namespace {

uint64_t AdderCells(const AdderCount& adder) {
  uint64_t cells = 0;
  for (const CellKind kind : {kInv, kHa, kFa}) cells += static_cast<uint32_t>(adder.cells[kind]);
  return cells;
}

// The register words the netlist builds: the delay line, or with decimation a word per tap and
// the shift-register words that the taps read.
uint64_t RegisterWords(int32_t tap_cnt, int64_t decim) {
  if (tap_cnt <= 0) return 0;
  const auto taps = static_cast<uint64_t>(tap_cnt);
  if (decim == 1) return taps - 1;
  return taps + static_cast<uint64_t>(std::min<int64_t>(decim, tap_cnt)) - 1;
}

}  // namespace

uint64_t CellsToBuild(const EstimateTrace& trace) {
  const int32_t tap_cnt = trace.plan.tap_cnt();
  uint64_t cells = AdderCells(trace.counts.output);
  for (const AdderCount& adder : trace.counts.subexpressions) cells += AdderCells(adder);
  if (trace.word.signed_input && tap_cnt > 0) ++cells;
  return cells + trace.word.in_width * RegisterWords(tap_cnt, trace.params.decim);
}

}  // namespace ventaric
