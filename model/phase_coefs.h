#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/adder_graph.h"

namespace ventaric {

/// Phase p of the taps of a polyphase filter of `step` phases: c[p], c[p + step],
/// c[p + 2 step] ..., without its trailing zeros.
inline std::vector<int64_t> PhaseCoefs(const std::vector<int64_t>& coefs, size_t p, size_t step) {
  std::vector<int64_t> phase;
  for (size_t t = p; t < coefs.size(); t += step) phase.push_back(coefs[t]);
  while (!phase.empty() && phase.back() == 0) phase.pop_back();
  return phase;
}

/// The input samples a phase of `step` phases can depend on: ceil(taps / step).
inline int32_t PhaseLength(size_t tap_cnt, size_t step) {
  return static_cast<int32_t>((tap_cnt + step - 1) / step);
}

/// The coefficients of an output node, in the order of its samples: the filter's, or those of
/// its phase in an interpolator.
inline std::vector<int64_t> OutputCoefs(const AdderGraph& graph, const GraphNode& output) {
  if (graph.interp == 1) return graph.coefs;
  return PhaseCoefs(graph.coefs, static_cast<size_t>(output.label),
                    static_cast<size_t>(graph.interp));
}

}  // namespace ventaric
