#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "estimate/estimate_trace.h"

namespace ventaric {

/// The most taps and subexpressions that a structure report or an adder graph lists, one line
/// or node each.
inline constexpr uint64_t kMaxReportedExpressions = uint64_t{1} << 16;

/// Why the structure of the estimate is not reported ("Filter too large to report: ..."), or
/// nullopt when it may be.
std::optional<std::string> StructureRefusal(const EstimateTrace& trace);

}  // namespace ventaric
