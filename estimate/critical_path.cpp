#include "estimate/critical_path.h"

#include <charconv>

namespace ventaric {
namespace {

std::string Fixed(double value, int decimals) {
  char text[64];
  const auto result =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  return std::string(text, result.ptr);
}

}  // namespace

CriticalPath PathOf(const AdderCounts& counts, const CellTiming& timing) {
  return {timing.clock_to_q_s, counts.output.LatestArrival(), timing.setup_s,
          counts.output.CellDepth()};
}

CriticalPath CriticalPathOf(const EstimateTrace& trace, const CellTiming& timing) {
  return PathOf(CountAdders(trace.plan, trace.word, trace.registers, true, &timing), timing);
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
