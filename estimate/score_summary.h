#pragma once

#include <cstdint>
#include <string>

#include "model/tallies.h"
#include "syntax/input_values.h"

namespace ventaric {

/// Area and power of one estimate, as numbers and as the texts the window shows.
struct ScoreSummary {
  double area_sqmm;        ///< infinite when the score overflows
  double power_uw;         ///< infinite when the score overflows
  std::string area_text;   ///< as ScoreText gives it
  std::string power_text;  ///< as ScoreText gives it
};

/// Scores `tallies` with the cost parameters; `decim` is the decimation factor (at least 1).
ScoreSummary Score(const Tallies& tallies, const CostParams& cost, int64_t decim);

}  // namespace ventaric
