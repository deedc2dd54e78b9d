#pragma once

#include <optional>
#include <vector>

#include "response/filter_response.h"
#include "study/response_bands.h"

namespace ventaric {

/// A band's figure in dB (attenuation of a stopband, ripple of a passband) for the integer
/// filter and, when there is one, for the real-valued reference.
struct BandFigure {
  FrequencyBand band;
  double db;
  std::optional<double> reference_db;
};

/// What the response adds to an estimate's result.
struct ResponseFigures {
  std::vector<BandFigure> stopbands;
  std::vector<BandFigure> passbands;
  std::optional<double> quantization_error_db;  ///< only with a reference
};

/// The figures of the integer filter's response `quantized` in `bands`, beside those of the
/// real-valued `reference` (or nullptr), whose taps multiplied by `scale` `quantized` rounds.
/// The reference's figures do not depend on the scale.
ResponseFigures FiguresOf(const FilterResponse& quantized, const FilterResponse* reference,
                          double scale, const ResponseBands& bands);

}  // namespace ventaric
