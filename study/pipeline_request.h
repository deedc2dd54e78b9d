#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "estimate/pipelining.h"
#include "model/cell_timing.h"
#include "model/expected.h"

namespace ventaric {

/// The pipelining options as a request gives them, each absent when not given.
struct PipelineTexts {
  std::optional<std::string> depth;  ///< adder levels per stage, or "auto"
  std::optional<std::string> clock;  ///< the clock to meet, in MHz, with "auto"
};

/// The most adder levels a stage may be asked to hold.
inline constexpr int64_t kMaxPipelineLevels = 64;

/// Reads a clock rate in MHz above 0 and at most 10^6 into Hz; a fault is placed at "clock".
Expected<double> ReadClockHz(const std::string& text);

/// Reads the texts into a pipelining (none by default). "auto" meets the clock with `timing`,
/// the library's delays. A fault is placed at the option without its dashes: a depth that is
/// neither a whole number from 1 to 64 nor "auto" ("pipeline"), "auto" without a clock or
/// without a library, a clock that is not a rate in MHz above 0 or that is given without
/// "auto" ("clock").
Expected<Pipelining> ReadPipelining(const PipelineTexts& texts, const CellTiming* timing);

}  // namespace ventaric
