#include "plot/meet_plot.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "estimate/form_table.h"
#include "plot/picture_file.h"
#include "response/plot_axis.h"

namespace ventaric {
namespace {

constexpr double kWidth = 900;
constexpr double kHeight = 600;
constexpr double kLeft = 90;
constexpr double kRight = 30;
constexpr double kTop = 50;
constexpr double kBottom = 70;
constexpr PlotFont kFont = {13, false};
constexpr PlotFont kTitleFont = {17, true};
constexpr Rgb kInk = {0.1, 0.1, 0.1};
constexpr Rgb kGrid = {0.88, 0.88, 0.88};
constexpr Rgb kFront = {0.8, 0.2, 0.1};
constexpr Rgb kChosen = {0.1, 0.1, 0.1};
// One colour per form, in the form table's order.
constexpr Rgb kFormColours[] = {
    {0.12, 0.47, 0.71}, {0.17, 0.63, 0.17}, {0.58, 0.4, 0.74}, {0.9, 0.6, 0.1}};
constexpr size_t kColours = std::size(kFormColours);

struct Axes {
  AxisTicks x;
  AxisTicks y;
  PlotPoint At(double vx, double vy) const {
    const double w = kWidth - kLeft - kRight;
    const double h = kHeight - kTop - kBottom;
    return {kLeft + w * (vx - x.low) / (x.high - x.low),
            kTop + h * (1 - (vy - y.low) / (y.high - y.low))};
  }
};

PlotPoint Shifted(PlotPoint p, double dx, double dy) { return {p.x + dx, p.y + dy}; }

bool HasFmax(const MeetOutcome& outcome) {
  return std::all_of(outcome.candidates.begin(), outcome.candidates.end(),
                     [](const MeetCandidate& c) { return c.fmax_hz.has_value(); });
}

double XOf(const MeetCandidate& c, bool fmax) {
  return fmax ? *c.fmax_hz * 1e-6 : c.result.power_uw;
}

AxisTicks TicksOf(double lo, double hi) {
  if (hi <= lo) hi = lo + (lo == 0 ? 1 : lo * 0.1);
  const double pad = (hi - lo) * 0.05;
  return RoundTicks(lo - pad, hi + pad, 6);
}

std::string TickText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

void DrawAxes(Picture& picture, const Axes& axes, bool fmax) {
  for (const double t : axes.x.ticks) {
    if (t < axes.x.low || t > axes.x.high) continue;
    picture.Line(axes.At(t, axes.y.low), axes.At(t, axes.y.high), {kGrid});
    picture.Text(TickText(t), Shifted(axes.At(t, axes.y.low), 0, 8), 0.5, 0, kFont, kInk);
  }
  for (const double t : axes.y.ticks) {
    if (t < axes.y.low || t > axes.y.high) continue;
    picture.Line(axes.At(axes.x.low, t), axes.At(axes.x.high, t), {kGrid});
    picture.Text(TickText(t), Shifted(axes.At(axes.x.low, t), -8, 0), 1, 0.5, kFont, kInk);
  }
  picture.Outline({kLeft, kTop, kWidth - kRight, kHeight - kBottom}, {kInk});
  picture.Text(fmax ? "fmax (MHz)" : "power (uW)", {(kLeft + kWidth - kRight) / 2, kHeight - 20},
               0.5, 1, kFont, kInk);
  picture.Text("area (sqmm)", {25, (kTop + kHeight - kBottom) / 2}, 0.5, 0.5, kFont, kInk, true);
}

void DrawFront(Picture& picture, const Axes& axes, const MeetOutcome& outcome, bool fmax) {
  std::vector<PlotPoint> front;
  for (const MeetCandidate& c : outcome.candidates) {
    if (c.pareto) front.push_back(axes.At(XOf(c, fmax), c.result.area_sqmm));
  }
  std::sort(front.begin(), front.end(),
            [](const PlotPoint& a, const PlotPoint& b) { return a.x < b.x; });
  if (front.size() > 1) picture.Polyline(front, {kFront, 2, {6, 4}});
  for (const PlotPoint& p : front) picture.Dot(p, 7, kFront);
}

void DrawCandidates(Picture& picture, const Axes& axes, const MeetOutcome& outcome, bool fmax) {
  for (const MeetCandidate& c : outcome.candidates) {
    const size_t form = static_cast<size_t>(c.form);
    picture.Dot(axes.At(XOf(c, fmax), c.result.area_sqmm), 4, kFormColours[form % kColours]);
  }
  if (outcome.chosen) {
    const MeetCandidate& c = outcome.candidates[*outcome.chosen];
    const PlotPoint p = axes.At(XOf(c, fmax), c.result.area_sqmm);
    picture.Outline({p.x - 10, p.y - 10, p.x + 10, p.y + 10}, {kChosen, 2});
  }
}

void DrawLegend(Picture& picture) {
  double y = kTop + 16;
  for (const FormEntry& entry : FormTable()) {
    const size_t form = static_cast<size_t>(entry.form);
    picture.Dot({kWidth - kRight - 150, y}, 4, kFormColours[form % kColours]);
    picture.Text(entry.name, {kWidth - kRight - 140, y}, 0, 0.5, kFont, kInk);
    y += 18;
  }
  picture.Dot({kWidth - kRight - 150, y}, 7, kFront);
  picture.Text("Pareto set", {kWidth - kRight - 140, y}, 0, 0.5, kFont, kInk);
  y += 18;
  picture.Outline({kWidth - kRight - 158, y - 8, kWidth - kRight - 142, y + 8}, {kChosen, 2});
  picture.Text("chosen", {kWidth - kRight - 140, y}, 0, 0.5, kFont, kInk);
}

}  // namespace

std::optional<Picture> MeetPicture(const MeetOutcome& outcome, const std::string& filter) {
  if (outcome.candidates.empty()) return std::nullopt;
  const bool fmax = HasFmax(outcome);
  double x_lo = XOf(outcome.candidates.front(), fmax), x_hi = x_lo;
  double y_lo = outcome.candidates.front().result.area_sqmm, y_hi = y_lo;
  for (const MeetCandidate& c : outcome.candidates) {
    x_lo = std::min(x_lo, XOf(c, fmax));
    x_hi = std::max(x_hi, XOf(c, fmax));
    y_lo = std::min(y_lo, c.result.area_sqmm);
    y_hi = std::max(y_hi, c.result.area_sqmm);
  }
  Picture picture{kWidth, kHeight, {}};
  picture.Fill({0, 0, kWidth, kHeight}, {1, 1, 1});
  const Axes axes{TicksOf(x_lo, x_hi), TicksOf(y_lo, y_hi)};
  DrawAxes(picture, axes, fmax);
  picture.Text("Designs that meet the requirements: " + filter, {kLeft, 28}, 0, 0.5, kTitleFont,
               kInk);
  DrawFront(picture, axes, outcome, fmax);
  DrawCandidates(picture, axes, outcome, fmax);
  DrawLegend(picture);
  return picture;
}

std::optional<std::string> PlotMeet(const MeetOutcome& outcome, const std::string& path,
                                    const std::string& filter) {
  const std::optional<Picture> picture = MeetPicture(outcome, filter);
  if (!picture) return "no design meets the requirements";
  return WritePicture(*picture, path);
}

}  // namespace ventaric
