#include "plot/response_picture.h"

#include <algorithm>

#include "plot/decibel_scale.h"
#include "plot/pixel_columns.h"
#include "plot/plot_texts.h"
#include "response/decibels.h"

namespace ventaric {
namespace {

constexpr double kLeft = 80;
constexpr double kRight = 32;
constexpr double kTop = 56;
constexpr double kBottom = 64;
constexpr PlotFont kFont = {14, false};
constexpr PlotFont kTitleFont = {18, true};

constexpr Rgb kWhite = {1, 1, 1};
constexpr Rgb kGrid = {0.85, 0.85, 0.85};
constexpr Rgb kAxis = {0.2, 0.2, 0.2};
constexpr Rgb kInk = {0.1, 0.1, 0.1};
constexpr Rgb kLegendEdge = {0.6, 0.6, 0.6};
constexpr Rgb kQuantizedColour = {0.12, 0.40, 0.70};
constexpr Rgb kReferenceColour = {0.80, 0.33, 0.10};
constexpr Rgb kStopbandShade = {1.0, 0.88, 0.88};
constexpr Rgb kPassbandShade = {0.86, 0.95, 0.86};
constexpr Rgb kNoiseColour = {0.45, 0.45, 0.45};
const std::vector<double> kDashes = {6, 4};
const std::vector<double> kDots = {2, 3};

/// A curve to draw: dB on a grid from 0 to fs/2.
struct Curve {
  const std::vector<double>* db;
  Rgb colour;
  bool dashed;
};

std::vector<Curve> Curves(const ResponseCurves& curves) {
  std::vector<Curve> drawn = {{&curves.quantized_db, kQuantizedColour, false}};
  if (!curves.reference_db.empty()) drawn.push_back({&curves.reference_db, kReferenceColour, true});
  return drawn;
}

void ShadeBands(Picture& picture, const ResponseFrame& frame,
                const std::vector<FrequencyBand>& bands, Rgb shade) {
  for (const FrequencyBand& band : bands) {
    // Band edges in cycles per sample: twice that is the fraction of fs/2.
    picture.Fill({frame.X(2 * band.band.low), frame.area.top, frame.X(2 * band.band.high),
                  frame.area.bottom},
                 shade);
  }
}

void DrawAxes(Picture& picture, const ResponseFrame& frame) {
  const PlotBox& area = frame.area;
  for (const double tick : frame.db.ticks) {
    picture.Line({area.left, frame.Y(tick)}, {area.right, frame.Y(tick)}, {kGrid});
  }
  for (const FrequencyTick& tick : frame.frequency.ticks) {
    const double x = frame.X(tick.position);
    picture.Line({x, area.top}, {x, area.bottom}, {kGrid});
  }
  picture.Outline(area, {kAxis});
  for (const double tick : frame.db.ticks) {
    picture.Text(TickText(tick), {area.left - 8, frame.Y(tick)}, 1, 0.5, kFont, kAxis);
  }
  for (const FrequencyTick& tick : frame.frequency.ticks) {
    picture.Text(tick.text, {frame.X(tick.position), area.bottom + 8}, 0.5, 0, kFont, kAxis);
  }
  picture.Text("Frequency (" + frame.frequency.unit + ")",
               {(area.left + area.right) / 2, area.bottom + kBottom - 24}, 0.5, 0, kFont, kAxis);
  picture.Text("Magnitude (dB)", {22, (area.top + area.bottom) / 2}, 0.5, 0.5, kFont, kAxis, true);
}

void DrawCurve(Picture& picture, const ResponseFrame& frame, const Curve& curve) {
  const auto columns = static_cast<size_t>(frame.area.right - frame.area.left);
  const std::vector<std::optional<ColumnSpan>> spans = ReduceToColumns(*curve.db, columns);
  std::vector<PlotPoint> points;
  for (size_t c = 0; c < spans.size(); ++c) {
    if (!spans[c]) continue;
    const double x = frame.area.left + static_cast<double>(c);
    points.push_back({x, frame.Y(spans[c]->high)});
    points.push_back({x, frame.Y(spans[c]->low)});
  }
  picture.Polyline(std::move(points),
                   {curve.colour, 1.5, curve.dashed ? kDashes : std::vector<double>()});
}

void DrawLegend(Picture& picture, const ResponseChart& chart, const ResponseFrame& frame) {
  struct Entry {
    const char* text;
    Rgb colour;
    enum { kLine, kDashed, kDotted, kShade } kind;
  };
  std::vector<Entry> entries = {{"integer coefficients", kQuantizedColour, Entry::kLine}};
  if (!chart.curves.reference_db.empty()) {
    entries.push_back({"real-valued", kReferenceColour, Entry::kDashed});
  }
  if (chart.noise_floor_db) entries.push_back({"rounding noise", kNoiseColour, Entry::kDotted});
  if (!chart.bands.stopbands.empty())
    entries.push_back({"stopband", kStopbandShade, Entry::kShade});
  if (!chart.bands.passbands.empty())
    entries.push_back({"passband", kPassbandShade, Entry::kShade});
  const double x = frame.area.right - 200;
  const double top = frame.area.top + 8;
  // A white box, so that the legend stands out from a shaded band behind it.
  picture.commands.emplace_back(
      RectCommand{{x - 10, top, x + 182, top + 20.0 * static_cast<double>(entries.size()) + 4},
                  kWhite,
                  Stroke{kLegendEdge}});
  double y = frame.area.top + 20;
  for (const Entry& entry : entries) {
    if (entry.kind == Entry::kShade) {
      picture.Fill({x, y - 6, x + 28, y + 6}, entry.colour);
    } else {
      const std::vector<double> pattern = entry.kind == Entry::kDashed   ? kDashes
                                          : entry.kind == Entry::kDotted ? kDots
                                                                         : std::vector<double>();
      picture.Line({x, y}, {x + 28, y}, {entry.colour, 2, pattern});
    }
    picture.Text(entry.text, {x + 36, y}, 0, 0.5, kFont, kInk);
    y += 20;
  }
}

}  // namespace

ResponseCurves ResponseCurvesOf(const FilterResponse& quantized, const FilterResponse* reference,
                                double scale) {
  if (reference == nullptr) return {DecibelCurve(quantized.magnitude(), quantized.Peak()), {}};
  // The integer filter at the reference's level: its taps are the reference's times the scale.
  const double zero_db = reference->Peak();
  return {DecibelCurve(quantized.magnitude(), zero_db * scale),
          DecibelCurve(reference->magnitude(), zero_db)};
}

double ResponseFrame::X(double fraction) const {
  return area.left + (area.right - area.left) * fraction;
}

double ResponseFrame::Y(double value_db) const {
  const double clamped = std::clamp(value_db, db.low - kDecibelMargin, db.high + kDecibelMargin);
  return area.top + (area.bottom - area.top) * (db.high - clamped) / (db.high - db.low);
}

ResponseFrame ResponseFrameOf(const ResponseChart& chart, double width, double height) {
  std::vector<const std::vector<double>*> curves;
  for (const Curve& curve : Curves(chart.curves)) curves.push_back(curve.db);
  // The scale reaches down to the noise floor too, taken as a curve of its own.
  const std::vector<double> floor(chart.noise_floor_db ? chart.curves.quantized_db.size() : 0,
                                  chart.noise_floor_db.value_or(0));
  if (!floor.empty()) curves.push_back(&floor);
  return {{kLeft, kTop, width - kRight, height - kBottom},
          FrequencyTicks(chart.fs_mhz, 8),
          DecibelScale(curves)};
}

Picture ResponsePicture(const ResponseChart& chart, double width, double height) {
  const ResponseFrame frame = ResponseFrameOf(chart, width, height);
  Picture picture{width, height, {}};
  picture.Fill({0, 0, width, height}, kWhite);
  ShadeBands(picture, frame, chart.bands.stopbands, kStopbandShade);
  ShadeBands(picture, frame, chart.bands.passbands, kPassbandShade);
  DrawAxes(picture, frame);
  picture.Clip(frame.area);
  for (const Curve& curve : Curves(chart.curves)) DrawCurve(picture, frame, curve);
  if (chart.noise_floor_db) {
    const double y = frame.Y(*chart.noise_floor_db);
    picture.Line({frame.area.left, y}, {frame.area.right, y}, {kNoiseColour, 1.5, kDots});
  }
  picture.Clip(std::nullopt);
  DrawLegend(picture, chart, frame);
  picture.Text(chart.title, {width / 2, 18}, 0.5, 0, kTitleFont, kInk);
  return picture;
}

Picture MessagePicture(const std::string& text, double width, double height) {
  Picture picture{width, height, {}};
  picture.Fill({0, 0, width, height}, kWhite);
  picture.Text(text, {width / 2, 18}, 0.5, 0, kTitleFont, kInk);
  return picture;
}

}  // namespace ventaric
