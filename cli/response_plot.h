#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "response/filter_response.h"
#include "study/response_bands.h"

namespace ventaric {

/// What a response plot shows: the integer filter's response and, when its taps were
/// quantized, the real-valued filter's, over 0 to fs/2.
struct ResponsePlot {
  std::string title;                          ///< names the filter
  double fs_mhz;                              ///< the sample rate, > 0
  const FilterResponse& quantized;            ///< the integer filter
  const FilterResponse* reference = nullptr;  ///< the real-valued taps, unscaled, or nullptr
  double scale = 1.0;                         ///< the quantized taps round reference x scale
  const ResponseBands& bands;                 ///< shaded: stopbands red, passbands green
};

/// Draws |H(f)| in dB against frequency in MHz into `stream`, as a picture of the kind `path`
/// names (".svg" or ".png"). 0 dB is the real-valued filter's peak when there is one (the
/// integer filter is drawn divided by the scale), else the integer filter's own peak. Gives why
/// it could not, or nullopt.
std::optional<std::string> DrawResponse(const ResponsePlot& plot, const std::string& path,
                                        std::ostream& stream);

}  // namespace ventaric
