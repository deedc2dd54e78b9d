#pragma once

#include <optional>
#include <string>
#include <vector>

#include "study/response_bands.h"
#include "study/response_figures.h"

namespace ventaric {

/// A band with what its response must reach, in dB: a stopband's least attenuation or a
/// passband's largest ripple.
struct BandRequirement {
  FrequencyBand band;
  double db;
};

/// The bands and what each must reach, each kind in the order given.
struct ResponseGoals {
  std::vector<BandRequirement> stopbands;  ///< attenuation at least db
  std::vector<BandRequirement> passbands;  ///< ripple at most db
  double fs_mhz = 0.0;                     ///< the sample rate the bands were read against

  /// The bands alone, for FiguresOf.
  ResponseBands Bands() const;
};

/// How far one requirement is met: the figure reached and by how many dB it passes (negative:
/// fails).
struct RequirementMargin {
  bool stopband;
  size_t index;  ///< within its kind, in the order given
  double reached_db;
  double required_db;
  std::optional<double> reference_db;  ///< what the real-valued filter reaches
  double margin_db;
};

/// The margins of every requirement of `goals` in `figures` (made with goals.Bands()), stopbands
/// first; NaN figures fail.
std::vector<RequirementMargin> MarginsOf(const ResponseGoals& goals,
                                         const ResponseFigures& figures);

/// Whether every margin passes.
bool MeetsAll(const std::vector<RequirementMargin>& margins);

/// The margin that fails by most (or passes by least); nullopt without requirements.
std::optional<RequirementMargin> WorstMargin(const std::vector<RequirementMargin>& margins);

/// "stopband 1 (0.15:0.5 MHz) attenuation 52.31 dB, needs at least 60 dB (7.69 dB short)".
std::string MarginText(const RequirementMargin& margin, const ResponseGoals& goals);

}  // namespace ventaric
