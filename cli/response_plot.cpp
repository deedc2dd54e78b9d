#include "cli/response_plot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "cli/plot_canvas.h"
#include "response/decibels.h"
#include "response/frequency_axis.h"
#include "response/plot_axis.h"

namespace ventaric {
namespace {

constexpr double kWidth = 800;
constexpr double kHeight = 480;
constexpr double kLeft = 80;
constexpr double kRight = 32;
constexpr double kTop = 56;
constexpr double kBottom = 64;
constexpr double kFontSize = 14;
// The lowest level drawn lies this far below the level that 99 % of the response exceeds, so
// that a few deep zeros do not flatten the rest.
constexpr double kMarginDb = 10;
constexpr double kDeepestDb = -400;

constexpr Rgb kQuantizedColour = {0.12, 0.40, 0.70};
constexpr Rgb kReferenceColour = {0.80, 0.33, 0.10};
constexpr Rgb kStopbandShade = {1.0, 0.88, 0.88};
constexpr Rgb kPassbandShade = {0.86, 0.95, 0.86};

/// The plotting area and the ranges it shows.
struct Frame {
  FrequencyAxis frequency;
  AxisTicks db;
  double Width() const { return kWidth - kLeft - kRight; }
  double Height() const { return kHeight - kTop - kBottom; }
  /// x of a fraction of the frequency axis, 0 at 0 Hz to 1 at fs/2.
  double X(double fraction) const { return kLeft + Width() * fraction; }
  double Y(double value_db) const {
    const double clamped = std::clamp(value_db, db.low - kMarginDb, db.high + kMarginDb);
    return kTop + Height() * (db.high - clamped) / (db.high - db.low);
  }
};

/// A curve to draw: dB on a grid from 0 to fs/2.
struct Curve {
  std::vector<double> db;
  Rgb colour;
  bool dashed;
};

std::vector<Curve> Curves(const ResponsePlot& plot) {
  const double zero_db = plot.reference != nullptr ? plot.reference->Peak() : plot.quantized.Peak();
  std::vector<Curve> curves;
  if (plot.reference != nullptr) {
    // The integer filter at the reference's level: its taps are the reference's times the scale.
    curves.push_back(
        {DecibelCurve(plot.quantized.magnitude(), zero_db * plot.scale), kQuantizedColour, false});
    curves.push_back({DecibelCurve(plot.reference->magnitude(), zero_db), kReferenceColour, true});
  } else {
    curves.push_back({DecibelCurve(plot.quantized.magnitude(), zero_db), kQuantizedColour, false});
  }
  return curves;
}

AxisTicks DecibelAxis(const std::vector<Curve>& curves) {
  std::vector<double> finite;
  for (const Curve& curve : curves) {
    std::copy_if(curve.db.begin(), curve.db.end(), std::back_inserter(finite),
                 [](double v) { return std::isfinite(v); });
  }
  if (finite.empty()) return RoundTicks(-100, 0, 5);
  const auto percentile = finite.begin() + static_cast<std::ptrdiff_t>(finite.size() / 100);
  std::nth_element(finite.begin(), percentile, finite.end());
  const double low = std::max(*percentile - kMarginDb, kDeepestDb);
  // A passband's rise of less than 1 dB above 0 dB needs no tick of its own.
  const double high = std::max(0.0, *std::max_element(finite.begin(), finite.end()) - 1);
  return RoundTicks(low, high, 6);
}

void ShadeBands(cairo_t* cr, const Frame& frame, const std::vector<FrequencyBand>& bands,
                Rgb shade) {
  SetColour(cr, shade);
  for (const FrequencyBand& band : bands) {
    // Band edges in cycles per sample: twice that is the fraction of fs/2.
    const double low = frame.X(2 * band.band.low);
    cairo_rectangle(cr, low, kTop, frame.X(2 * band.band.high) - low, frame.Height());
    cairo_fill(cr);
  }
}

void DrawAxes(cairo_t* cr, const Frame& frame) {
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
  for (const double tick : frame.db.ticks)
    Line(cr, kLeft, frame.Y(tick), kWidth - kRight, frame.Y(tick));
  for (const FrequencyTick& tick : frame.frequency.ticks) {
    Line(cr, frame.X(tick.position), kTop, frame.X(tick.position), kTop + frame.Height());
  }
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
  cairo_rectangle(cr, kLeft, kTop, frame.Width(), frame.Height());
  cairo_stroke(cr);
  for (const double tick : frame.db.ticks)
    Text(cr, TickText(tick), kLeft - 8, frame.Y(tick), 1, 0.5);
  for (const FrequencyTick& tick : frame.frequency.ticks) {
    Text(cr, tick.text, frame.X(tick.position), kTop + frame.Height() + 8, 0.5, 0);
  }
  Text(cr, "Frequency (" + frame.frequency.unit + ")", kLeft + frame.Width() / 2, kHeight - 24, 0.5,
       0);
  cairo_save(cr);
  cairo_translate(cr, 22, kTop + frame.Height() / 2);
  cairo_rotate(cr, -std::numbers::pi / 2);
  Text(cr, "Magnitude (dB)", 0, 0, 0.5, 0.5);
  cairo_restore(cr);
}

// One pixel column holds many grid points: each column is drawn from its largest to its
// smallest value, so that no peak or zero between pixels is lost.
void DrawCurve(cairo_t* cr, const Frame& frame, const Curve& curve) {
  const auto columns = static_cast<size_t>(frame.Width());
  const size_t intervals = curve.db.size() - 1;
  std::vector<double> lo(columns + 1, std::numeric_limits<double>::infinity());
  std::vector<double> hi(columns + 1, -std::numeric_limits<double>::infinity());
  for (size_t k = 0; k <= intervals; ++k) {
    const double v = curve.db[k];
    if (std::isnan(v)) continue;
    const size_t c = k * columns / intervals;
    lo[c] = std::min(lo[c], v);
    hi[c] = std::max(hi[c], v);
  }
  SetColour(cr, curve.colour);
  cairo_set_line_width(cr, 1.5);
  const double dash[] = {6, 4};
  cairo_set_dash(cr, dash, curve.dashed ? 2 : 0, 0);
  bool started = false;
  for (size_t c = 0; c <= columns; ++c) {
    if (lo[c] > hi[c]) continue;
    const double x = kLeft + static_cast<double>(c);
    started ? cairo_line_to(cr, x, frame.Y(hi[c])) : cairo_move_to(cr, x, frame.Y(hi[c]));
    cairo_line_to(cr, x, frame.Y(lo[c]));
    started = true;
  }
  cairo_stroke(cr);
  cairo_set_dash(cr, dash, 0, 0);
}

void DrawLegend(cairo_t* cr, const ResponsePlot& plot) {
  struct Entry {
    const char* text;
    Rgb colour;
    enum { kLine, kDashed, kShade } kind;
  };
  std::vector<Entry> entries = {{"integer coefficients", kQuantizedColour, Entry::kLine}};
  if (plot.reference != nullptr) {
    entries.push_back({"real-valued", kReferenceColour, Entry::kDashed});
  }
  if (!plot.bands.stopbands.empty()) entries.push_back({"stopband", kStopbandShade, Entry::kShade});
  if (!plot.bands.passbands.empty()) entries.push_back({"passband", kPassbandShade, Entry::kShade});
  const double x = kWidth - kRight - 200;
  double y = kTop + 20;
  // A white box, so that the legend stands out from a shaded band behind it.
  cairo_rectangle(cr, x - 10, kTop + 8, 192, 20.0 * static_cast<double>(entries.size()) + 4);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  const double dash[] = {6, 4};
  for (const Entry& entry : entries) {
    SetColour(cr, entry.colour);
    if (entry.kind == Entry::kShade) {
      cairo_rectangle(cr, x, y - 6, 28, 12);
      cairo_fill(cr);
    } else {
      cairo_set_line_width(cr, 2);
      cairo_set_dash(cr, dash, entry.kind == Entry::kDashed ? 2 : 0, 0);
      Line(cr, x, y, x + 28, y);
      cairo_set_dash(cr, dash, 0, 0);
    }
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    Text(cr, entry.text, x + 36, y, 0, 0.5);
    y += 20;
  }
}

void Draw(cairo_t* cr, const ResponsePlot& plot) {
  const std::vector<Curve> curves = Curves(plot);
  const Frame frame{FrequencyTicks(plot.fs_mhz, 8), DecibelAxis(curves)};
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  ShadeBands(cr, frame, plot.bands.stopbands, kStopbandShade);
  ShadeBands(cr, frame, plot.bands.passbands, kPassbandShade);
  SetFont(cr, kFontSize, false);
  DrawAxes(cr, frame);
  cairo_save(cr);
  cairo_rectangle(cr, kLeft, kTop, frame.Width(), frame.Height());
  cairo_clip(cr);
  for (const Curve& curve : curves) DrawCurve(cr, frame, curve);
  cairo_restore(cr);
  DrawLegend(cr, plot);
  SetFont(cr, kFontSize + 4, true);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  Text(cr, plot.title, kWidth / 2, 18, 0.5, 0);
}

}  // namespace

std::optional<std::string> DrawResponse(const ResponsePlot& plot, const std::string& path,
                                        std::ostream& stream) {
  return DrawPlot(
      path, kWidth, kHeight, [&plot](cairo_t* cr) { Draw(cr, plot); }, stream);
}

}  // namespace ventaric
