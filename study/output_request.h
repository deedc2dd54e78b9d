#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/expected.h"
#include "model/filter_params.h"
#include "model/output_rounding.h"

namespace ventaric {

/// The output options as a request gives them, each absent when not given.
struct OutputTexts {
  std::optional<std::string> bits;      ///< output bits kept
  std::optional<std::string> rounding;  ///< truncate, round or convergent
  std::optional<std::string> interp;    ///< output samples per input sample
  std::optional<std::string> prune;     ///< the total error, in output LSBs, pruning may reach
};

/// What the output options ask for: every bit (0) or the top `bits`, rounded; and the output's
/// rate, `interp` samples per input sample.
struct OutputChoice {
  uint8_t bits = 0;
  Rounding rounding = Rounding::kTruncate;
  int64_t interp = 1;
  double prune_lsb = 0.0;  ///< the partial-sum registers' pruning's limit; 0: none

  /// Writes the choice into the parameters an estimate reads.
  void ApplyTo(FilterParams& params) const {
    params.output_bits = bits;
    params.rounding = rounding;
    params.interp = interp;
    params.prune_lsb = prune_lsb;
  }
};

/// The largest interpolation factor: every phase has an output adder and a commutator word.
inline constexpr int64_t kMaxInterp = 1024;

/// The rounding's name as the options take it: truncate, round, convergent.
const char* RoundingName(Rounding rounding);

/// Reads the texts into a choice (every bit, by default). A fault is placed at the option
/// without its dashes: bits that are not a whole number from 1 to 62 ("output-bits"), a rounding
/// that is not truncate, round or convergent, or is given without output bits ("rounding"), a
/// pruning limit that is not a positive number, or is given without output bits ("prune"), an
/// interpolation factor that is not a whole number from 1 to kMaxInterp ("interp").
Expected<OutputChoice> ReadOutputChoice(const OutputTexts& texts);

}  // namespace ventaric
