#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/expected.h"
#include "response/filter_response.h"

namespace ventaric {

/// A band as given, "F1:F2" in MHz, and the same as fractions of the sample rate.
struct FrequencyBand {
  double low_mhz;
  double high_mhz;
  Band band;  ///< cycles per sample
};

/// The bands in which a filter's response is measured, each kind in the order given.
struct ResponseBands {
  std::vector<FrequencyBand> stopbands;
  std::vector<FrequencyBand> passbands;
  double fs_mhz = 0.0;  ///< the sample rate they were read against

  bool empty() const { return stopbands.empty() && passbands.empty(); }
};

/// The most bands, stopbands and passbands together, that one estimate measures.
inline constexpr size_t kMaxBands = 64;

/// Reads "F1:F2" texts (MHz, reals as a box reads them) with 0 <= F1 < F2 <= fs/2, `fs_text`
/// being the sample rate's text. A sample rate that does not read is not judged here: the
/// estimate refuses it before any band is measured. More than kMaxBands bands are refused
/// before any is read. A band that cannot be measured gives its kind ("stopband" or
/// "passband") as the error's place and a one-line message that quotes its text. An
/// interpolator's filter works at its output rate, `interp` times the sample rate: its bands lie
/// below half that rate, and its response is drawn up to it.
Expected<ResponseBands> ReadBands(const std::vector<std::string>& stopbands,
                                  const std::vector<std::string>& passbands,
                                  std::string_view fs_text, int64_t interp = 1);

}  // namespace ventaric
