/*
 * Reads the pipelining options into a Pipelining that holds either a clock with a library's
 * delays, a fixed number of adder levels per stage, or neither. ReadPipelining sends "auto" to
 * ReadAuto and handles the rest itself. ReadClockHz also serves ReadMeetRequest, so both accept
 * the same range of rates.
 */
#include "study/pipeline_request.h"

#include <string>
#include <utility>

#include "model/quoted_text.h"
#include "syntax/parse_int.h"
#include "syntax/parse_real.h"

namespace ventaric {

namespace {

Error FaultAt(std::string place, std::string message) {
  return Error{std::move(place), std::nullopt, std::move(message)};
}

Expected<Pipelining> ReadAuto(const PipelineTexts& texts, const CellTiming* timing) {
  if (!texts.clock) return FaultAt("pipeline", "auto needs --clock, the rate to meet in MHz");
  if (timing == nullptr) {
    return FaultAt("pipeline", "auto needs --liberty: the clock is met with a library's delays");
  }
  const Expected<double> clock_hz = ReadClockHz(*texts.clock);
  if (!clock_hz) return clock_hz.error();
  Pipelining pipelining;
  pipelining.clock_hz = *clock_hz;
  pipelining.timing = *timing;
  return pipelining;
}

}  // namespace

// The highest clock anyone asks of these cells: a period of a picosecond.
constexpr double kMaxClockMhz = 1e6;

Expected<double> ReadClockHz(const std::string& text) {
  const ParsedReal mhz = ParseReal(text);
  // The negated comparison also refuses NaN. A text of "200" passes and is returned as 2e8 Hz.
  if (mhz.status != RealStatus::kValid || !(mhz.value > 0) || mhz.value > kMaxClockMhz) {
    return FaultAt("clock",
                   Quote(text) + " is not a clock rate in MHz above 0 and at most 1000000");
  }
  return mhz.value * 1e6;
}

Expected<Pipelining> ReadPipelining(const PipelineTexts& texts, const CellTiming* timing) {
  // "auto" has to be taken out first: past this line a clock is a fault, and the depth is parsed
  // as a whole number.
  if (texts.depth && *texts.depth == "auto") return ReadAuto(texts, timing);
  if (texts.clock) return FaultAt("clock", "only --pipeline auto takes a clock to meet");
  Pipelining pipelining;
  // With neither depth nor clock, the default Pipelining is returned unchanged.
  if (!texts.depth) return pipelining;
  const std::optional<ParsedInt> levels = ParseInt(*texts.depth, true);
  if (!levels || levels->value > kMaxPipelineLevels) {
    return FaultAt("pipeline", Quote(*texts.depth) +
                                   " is not a number of adder levels per stage from 1 to " +
                                   std::to_string(kMaxPipelineLevels) + ", nor auto");
  }
  pipelining.levels = static_cast<int32_t>(levels->value);
  return pipelining;
}

}  // namespace ventaric
