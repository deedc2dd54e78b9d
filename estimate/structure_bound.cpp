#include "estimate/structure_bound.h"

namespace ventaric {

std::optional<std::string> StructureRefusal(const EstimateTrace& trace) {
  const uint64_t expressions = trace.plan.taps.size() + trace.plan.subexpressions.size();
  if (expressions <= kMaxReportedExpressions) return std::nullopt;
  return "Filter too large to report: " + std::to_string(expressions) +
         " taps and subexpressions, more than " + std::to_string(kMaxReportedExpressions);
}

}  // namespace ventaric
