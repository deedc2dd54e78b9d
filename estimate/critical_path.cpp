#include "estimate/critical_path.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <vector>

namespace ventaric {
namespace {

// The room for any double in fixed notation with up to kMaxDecimals decimals: a sign, the digits
// of the largest double, the point and the decimals; "inf" and "nan" fit too.
constexpr int kMaxDecimals = 3;
constexpr size_t kFixedRoom =
    1 + (std::numeric_limits<double>::max_exponent10 + 1) + 1 + kMaxDecimals;

std::string Fixed(double value, int decimals) {
  std::array<char, kFixedRoom> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value,
                                    std::chars_format::fixed, std::min(decimals, kMaxDecimals));
  return std::string(text.data(), result.ptr);
}

}  // namespace

std::vector<const AdderCount*> PathEnds(const AdderGraph& graph, const AdderCounts& counts) {
  std::vector<const AdderCount*> ends;
  for (const GraphNode& node : graph.nodes) {
    // Every output: an interpolator's phases each end at a word of its commutator.
    if (node.kind == NodeKind::kOutput) ends.push_back(&counts.Of(node));
    if (node.kind != NodeKind::kRegister) continue;
    const GraphNode& source = graph.nodes[static_cast<size_t>(node.source)];
    if (graph.IsAdder(source)) ends.push_back(&counts.Of(source));
  }
  return ends;
}

CriticalPath PathOf(const AdderGraph& graph, const AdderCounts& counts, const CellTiming& timing) {
  CriticalPath path{timing.clock_to_q_s, 0.0, timing.setup_s, 0};
  for (const AdderCount* end : PathEnds(graph, counts)) {
    path.adders_s = std::max(path.adders_s, end->LatestArrival());
    path.cell_depth = std::max(path.cell_depth, end->CellDepth());
  }
  return path;
}

std::vector<CriticalPath> StagePaths(const AdderGraph& graph, const AdderCounts& counts,
                                     const CellTiming& timing) {
  const GraphNode& output = graph.output();
  std::vector<CriticalPath> paths(static_cast<size_t>(output.stage) + 1,
                                  CriticalPath{timing.clock_to_q_s, 0.0, timing.setup_s, 0});
  const auto reach = [&](const GraphNode& end) {
    CriticalPath& path = paths[static_cast<size_t>(end.stage)];
    path.adders_s = std::max(path.adders_s, counts.Of(end).LatestArrival());
    path.cell_depth = std::max(path.cell_depth, counts.Of(end).CellDepth());
  };
  reach(output);
  for (const GraphNode& node : graph.nodes) {
    if (node.kind != NodeKind::kRegister) continue;
    const GraphNode& source = graph.nodes[static_cast<size_t>(node.source)];
    if (graph.IsAdder(source)) reach(source);
  }
  return paths;
}

CriticalPath CriticalPathOf(const EstimateTrace& trace, const CellTiming& timing) {
  const AdderCounts counts = CountAdders(trace.graph, trace.word, CountingOf(trace, true, &timing));
  return PathOf(trace.graph, counts, timing);
}

std::string NanosecondsText(double seconds) { return Fixed(seconds * 1e9, 3); }

std::string MegahertzText(double hertz) { return Fixed(hertz * 1e-6, 1); }

std::string CriticalPathText(const CriticalPath& path) {
  return NanosecondsText(path.PeriodS()) + " ns = clock to output " +
         NanosecondsText(path.clock_to_q_s) + " + adders " + NanosecondsText(path.adders_s) +
         " + setup " + NanosecondsText(path.setup_s) + " (cell depth " +
         std::to_string(path.cell_depth) + "), at most " + MegahertzText(path.MaxRateHz()) + " MHz";
}
}  // namespace ventaric
