/*
 * Reads the optional output texts into an OutputChoice, starting from its defaults and changing
 * only what was given. Interpolation stands alone, but rounding and pruning depend on the output
 * bits, so they are refused when that text is absent. The first fault ends the reading.
 */
#include "study/output_request.h"

#include <cmath>
#include <string>
#include <utility>

#include "model/quoted_text.h"
#include "syntax/parse_int.h"
#include "syntax/parse_real.h"

namespace ventaric {
namespace {

// The most bits a word of the estimate holds.
constexpr int64_t kMaxOutputBits = 62;

Error FaultAt(std::string place, std::string message) {
  return Error{std::move(place), std::nullopt, std::move(message)};
}

// Compares with RoundingName, so the spellings accepted and the names printed cannot drift apart;
// the match is exact, including case.
std::optional<Rounding> ReadRounding(const std::string& text) {
  for (const Rounding r : {Rounding::kTruncate, Rounding::kRound, Rounding::kConvergent}) {
    if (text == RoundingName(r)) return r;
  }
  return std::nullopt;
}

}  // namespace

const char* RoundingName(Rounding rounding) {
  switch (rounding) {
    case Rounding::kTruncate:
      return "truncate";
    case Rounding::kRound:
      return "round";
    case Rounding::kConvergent:
      return "convergent";
  }
  return "";
}

Expected<OutputChoice> ReadOutputChoice(const OutputTexts& texts) {
  OutputChoice choice;
  if (texts.interp) {
    const std::optional<ParsedInt> interp = ParseInt(*texts.interp, true);
    if (!interp || interp->value > kMaxInterp) {
      return FaultAt("interp", Quote(*texts.interp) + " is not an interpolation factor from 1 to " +
                                   std::to_string(kMaxInterp));
    }
    choice.interp = interp->value;
  }
  if (texts.rounding) {
    const std::optional<Rounding> rounding = ReadRounding(*texts.rounding);
    if (!rounding) {
      return FaultAt("rounding", Quote(*texts.rounding) + " is not truncate, round or convergent");
    }
    if (!texts.bits) return FaultAt("rounding", "needs output bits to round to");
    choice.rounding = *rounding;
  }
  if (texts.prune) {
    const ParsedReal limit = ParseReal(*texts.prune);
    // The negated comparison refuses NaN, and isfinite refuses an infinite limit, which would pass
    // the first test.
    if (limit.status != RealStatus::kValid || !(limit.value > 0) || !std::isfinite(limit.value)) {
      return FaultAt("prune", Quote(*texts.prune) + " is not a positive number of output LSBs");
    }
    if (!texts.bits) return FaultAt("prune", "needs output bits to bound the error of");
    choice.prune_lsb = limit.value;
  }
  // Rounding and pruning without bits have already failed, so the choice returned here differs
  // from the defaults at most in `interp`, and its 0 bits mean every bit is kept.
  if (!texts.bits) return choice;
  const std::optional<ParsedInt> bits = ParseInt(*texts.bits, true);
  if (!bits || bits->value > kMaxOutputBits) {
    return FaultAt("output-bits", Quote(*texts.bits) + " is not a number of bits from 1 to " +
                                      std::to_string(kMaxOutputBits));
  }
  // The cast loses nothing, as the value is at most 62.
  choice.bits = static_cast<uint8_t>(bits->value);
  return choice;
}

}  // namespace ventaric
