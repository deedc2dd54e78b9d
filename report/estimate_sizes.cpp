#include "report/estimate_sizes.h"

#include <algorithm>

namespace ventaric {

EstimateSizes SizesOf(const EstimateTrace& trace) {
  // The widest output: an interpolator's phases each have their own.
  uint8_t output_width = 0;
  for (const GraphNode& node : trace.graph.nodes) {
    if (node.kind == NodeKind::kOutput) {
      output_width = std::max(output_width, trace.counts.Of(node).width);
    }
  }
  return {trace.graph.tap_cnt(), trace.word.in_width, output_width};
}

}  // namespace ventaric
