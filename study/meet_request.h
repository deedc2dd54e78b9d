#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "coefs/coef_source.h"
#include "model/cell_timing.h"
#include "model/expected.h"
#include "study/meet_search.h"
#include "study/response_bands.h"

namespace ventaric {

/// The requirement texts as a request gives them.
struct MeetTexts {
  std::vector<std::string> min_attenuation;  ///< dB, one per stopband in the order given
  std::vector<std::string> max_ripple;       ///< dB, one per passband in the order given
  std::optional<std::string> minimise;       ///< "area" (default) or "power"
};

/// The bands with their requirements: one attenuation per stopband, one ripple per passband, each
/// a real in dB (attenuation above 0, ripple above 0), and at least one band. A fault is placed at
/// "min-attenuation", "max-ripple" or "meet".
Expected<ResponseGoals> ReadResponseGoals(const ResponseBands& bands, const MeetTexts& texts);

/// Reads "area" or "power"; nullopt reads as area. A fault is placed at "minimise".
Expected<MeetObjective> ReadObjective(const std::optional<std::string>& text);

/// Everything a front end gives a search: the boxes' texts, where the real taps come from, the
/// bands read against the sample rate, the requirements and optionally a clock.
struct MeetInputs {
  FieldTexts texts;  ///< every field but the coefficients, which `source` gives
  CoefSource source;
  ResponseBands bands;
  MeetTexts requirements;
  std::optional<std::string> clock;  ///< MHz; needs `timing`
  std::optional<CellTiming> timing;  ///< the library's delays, when a library was chosen
  int64_t interp = 1;                ///< the interpolation factor every candidate is built with
};

/// The request of `inputs`: the source's values read as reals in tap order (integers too: the
/// search scales them itself), the other fields, the requirements, the objective and the clock.
/// A fault is placed as ReadResponseGoals, ReadObjective, the coefficients and the fields place it,
/// or at "clock" (not a rate, given without a library's delays, or given for an interpolator,
/// which is not pipelined).
Expected<MeetRequest> ReadMeetRequest(const MeetInputs& inputs, std::istream& in);

/// The requirements as a dialog's lines give it: bands "F1:F2" in MHz and levels in dB, each
/// separated by spaces, one level per band in the order given.
struct MeetLines {
  std::string stopbands;
  std::string min_attenuation;
  std::string passbands;
  std::string max_ripple;
  std::string minimise;  ///< "area" or "power"
  std::string clock;     ///< MHz; empty: no clock
};

/// The request of a window's field texts (the coefficient text read as reals) and a dialog's
/// lines, faults placed as ReadBands and ReadMeetRequest place them; every candidate
/// interpolates by `interp`, and the bands are read against its output rate.
Expected<MeetRequest> ReadMeetLines(const FieldTexts& texts, const MeetLines& lines,
                                    std::optional<CellTiming> timing, int64_t interp = 1);

}  // namespace ventaric
