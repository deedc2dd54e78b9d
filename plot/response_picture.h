#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plot/picture.h"
#include "response/filter_response.h"
#include "response/frequency_axis.h"
#include "response/plot_axis.h"
#include "study/response_bands.h"

namespace ventaric {

/// The curves of a response plot in dB, each on an even grid from 0 to fs/2.
struct ResponseCurves {
  std::vector<double> quantized_db;  ///< the integer filter
  std::vector<double> reference_db;  ///< the real-valued filter, or empty
};

/// |H(f)| in dB of the integer filter `quantized` and, when given, of the real-valued
/// `reference` whose taps times `scale` it rounds. 0 dB is the reference's peak when there is
/// one (the integer filter is divided by the scale), else the integer filter's own peak.
ResponseCurves ResponseCurvesOf(const FilterResponse& quantized, const FilterResponse* reference,
                                double scale);

/// What a response plot shows.
struct ResponseChart {
  std::string title;
  double fs_mhz;  ///< the sample rate, > 0
  ResponseCurves curves;
  ResponseBands bands;  ///< shaded: stopbands red, passbands green
  /// The level of the output's rounding noise, drawn dotted across; none without rounding.
  std::optional<double> noise_floor_db = std::nullopt;
};

/// The size of a response plot drawn to a file, in device units.
inline constexpr double kResponseWidth = 800;
inline constexpr double kResponseHeight = 480;

/// Where a response plot of a given size draws, and what its axes show.
struct ResponseFrame {
  PlotBox area;  ///< 0 to fs/2 across, the top of the dB axis at the top
  FrequencyAxis frequency;
  AxisTicks db;

  /// x of a fraction of the frequency axis, 0 at 0 Hz to 1 at fs/2.
  double X(double fraction) const;
  /// y of a level in dB; a level far beyond the axis stays just outside the area.
  double Y(double db) const;
};

/// The frame of a plot of `chart` `width` by `height` device units.
ResponseFrame ResponseFrameOf(const ResponseChart& chart, double width, double height);

/// |H(f)| in dB against frequency as a picture `width` by `height` device units: the bands
/// shaded, the axes, the curves (the integer filter solid, the real-valued one dashed), each
/// pixel column from its highest to its lowest point, the rounding noise floor dotted, a legend
/// and the title.
Picture ResponsePicture(const ResponseChart& chart, double width, double height);

/// A picture `width` by `height` device units that says only `text`, where the title would be.
Picture MessagePicture(const std::string& text, double width, double height);

}  // namespace ventaric
