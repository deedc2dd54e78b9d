#include "cli/sweep_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "cli/plot_canvas.h"
#include "cli/sweep_layout.h"
#include "cli/sweep_panels.h"
#include "response/plot_axis.h"

namespace ventaric {
namespace {

constexpr double kTitleSize = kSweepFontSize + 4;

double PlotRight() { return kSweepWidth - kSweepRight; }

/// Word lengths to label: every one, or every second or fifth when there are many.
int BitsStep(int first, int last) {
  const int span = last - first;
  return span <= 16 ? 1 : span <= 32 ? 2 : 5;
}

/// "+12%": a change from the smallest value of a panel.
std::string PercentText(double percent) {
  if (percent == 0) return "0%";
  char text[32];
  std::snprintf(text, sizeof text, "%+.6g%%", percent);
  return text;
}

/// The right-hand axis: round percentages of change from `smallest` (> 0) over the left axis.
void DrawPercentAxis(cairo_t* cr, const PanelPlace& place, double smallest) {
  const AxisTicks& axis = place.axis;
  const auto percent_of = [smallest](double v) { return 100 * (v / smallest - 1); };
  const AxisTicks percent = RoundTicks(percent_of(axis.low), percent_of(axis.high), 5);
  const double x = PlotRight();
  for (const double p : percent.ticks) {
    const double value = smallest * (1 + p / 100);
    if (value < axis.low || value > axis.high) continue;
    Line(cr, x, place.Y(value), x + 4, place.Y(value));
    Text(cr, PercentText(std::fabs(p) < percent.step / 2 ? 0 : p), x + 8, place.Y(value), 0, 0.5);
  }
}

void DrawCurves(cairo_t* cr, const Panel& panel, const PanelPlace& place) {
  for (size_t k = 0; k < panel.series.size(); ++k) {
    SetColour(cr, panel.series[k].colour);
    cairo_set_line_width(cr, 2.5);
    for (const Polyline& run : place.curves[k]) {
      cairo_move_to(cr, run.front().x, run.front().y);
      for (const PlotPoint point : run) cairo_line_to(cr, point.x, point.y);
      cairo_stroke(cr);
      for (const PlotPoint point : run) {
        cairo_arc(cr, point.x, point.y, 4, 0, 2 * std::numbers::pi);
        cairo_fill(cr);
      }
    }
  }
}

void DrawReference(cairo_t* cr, double y) {
  const double dash[] = {7, 5};
  SetColour(cr, kReferenceColour);
  cairo_set_line_width(cr, 1.5);
  cairo_set_dash(cr, dash, 2, 0);
  Line(cr, kSweepLeft, y, PlotRight(), y);
  cairo_set_dash(cr, dash, 0, 0);
}

void DrawLegendEntry(cairo_t* cr, const std::string& label, Rgb colour, bool dashed, double x,
                     double y) {
  const double dash[] = {7, 5};
  SetColour(cr, colour);
  cairo_set_line_width(cr, dashed ? 1.5 : 2.5);
  cairo_set_dash(cr, dash, dashed ? 2 : 0, 0);
  Line(cr, x, y, x + kLegendLine, y);
  cairo_set_dash(cr, dash, 0, 0);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  Text(cr, label, x + kLegendLine + 8, y, 0, 0.5);
}

void DrawLegend(cairo_t* cr, const Panel& panel, const PlotBox& box) {
  const double x = box.left + 6;
  double y = box.top + kLegendRow / 2 + 3;
  for (const Series& series : panel.series) {
    if (series.label.empty()) continue;
    DrawLegendEntry(cr, series.label, series.colour, false, x, y);
    y += kLegendRow;
  }
  if (panel.real_valued) DrawLegendEntry(cr, "real-valued", kReferenceColour, true, x, y);
}

void DrawGrid(cairo_t* cr, const PanelPlace& place, const SweepLayout& layout) {
  const double top = place.top;
  const double bottom = top + kSweepPanelHeight;
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
  for (const double tick : place.axis.ticks) {
    Line(cr, kSweepLeft, place.Y(tick), PlotRight(), place.Y(tick));
  }
  const int step = BitsStep(layout.bits.front(), layout.bits.back());
  for (int b = layout.bits.front(); b <= layout.bits.back(); b += step) {
    Line(cr, layout.X(b), top, layout.X(b), bottom);
  }
  cairo_set_source_rgb(cr, 0.55, 0.55, 0.55);
  const double dots[] = {2, 3};
  cairo_set_dash(cr, dots, 2, 0);
  for (const int b : layout.marked) Line(cr, layout.X(b), top, layout.X(b), bottom);
  cairo_set_dash(cr, dots, 0, 0);
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
  cairo_rectangle(cr, kSweepLeft, top, PlotRight() - kSweepLeft, kSweepPanelHeight);
  cairo_stroke(cr);
}

// The right-hand axis gives the values as a change from the smallest one.
void DrawPanel(cairo_t* cr, const Panel& panel, const PanelPlace& place, const SweepLayout& layout,
               bool x_labels) {
  DrawGrid(cr, place, layout);
  for (const double tick : place.axis.ticks) {
    Text(cr, TickText(tick), kSweepLeft - 8, place.Y(tick), 1, 0.5);
  }
  const double smallest = ValueRange(panel).first;
  if (panel.percent_axis && smallest > 0) DrawPercentAxis(cr, place, smallest);
  if (x_labels) {
    const int step = BitsStep(layout.bits.front(), layout.bits.back());
    for (int b = layout.bits.front(); b <= layout.bits.back(); b += step) {
      Text(cr, std::to_string(b), layout.X(b), place.top + kSweepPanelHeight + 8, 0.5, 0);
    }
  }
  cairo_save(cr);
  cairo_translate(cr, 22, place.top + kSweepPanelHeight / 2);
  cairo_rotate(cr, -std::numbers::pi / 2);
  Text(cr, panel.label, 0, 0, 0.5, 0.5);
  cairo_restore(cr);
  for (const Series& series : panel.series) {
    if (series.reference && std::isfinite(*series.reference)) {
      DrawReference(cr, place.Y(*series.reference));
    }
  }
  DrawCurves(cr, panel, place);
  if (place.legend) DrawLegend(cr, panel, *place.legend);
}

void DrawTapLabels(cairo_t* cr, const SweepLayout& layout) {
  SetFont(cr, kTapFontSize, false);
  cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
  for (const TapLabel& label : layout.tap_labels) {
    Text(cr, label.text, label.box.left, label.box.bottom, 0, 1);
  }
}

void Draw(cairo_t* cr, const std::vector<const SweepRow*>& rows, const std::vector<Panel>& panels,
          const SweepLayout& layout, const std::string& filter) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  SetFont(cr, kTitleSize, true);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  Text(cr, Title(rows, filter), kSweepWidth / 2, 14, 0.5, 0);
  SetFont(cr, kSweepFontSize, false);
  Text(cr, Subtitle(panels), kSweepWidth / 2, 40, 0.5, 0);
  DrawTapLabels(cr, layout);
  SetFont(cr, kSweepFontSize, false);
  for (size_t p = 0; p < panels.size(); ++p) {
    DrawPanel(cr, panels[p], layout.panels[p], layout, p + 1 == panels.size());
  }
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  Text(cr, "Coefficient word length (bits)", (kSweepLeft + PlotRight()) / 2, layout.height - 24,
       0.5, 0);
}

}  // namespace

std::optional<std::string> PlotSweep(const std::vector<SweepRow>& rows, const std::string& path,
                                     const std::string& filter,
                                     const std::vector<SweepRow>* second) {
  if (std::optional<std::string> fault = PlotNameFault(path)) return fault;
  const std::vector<const SweepRow*> estimated = Estimated(rows);
  if (estimated.empty()) return "no word length to draw";
  const std::vector<Panel> panels = Panels(estimated, second);
  const SweepLayout layout = LayOutSweep(estimated, panels);
  return WritePlot(path, kSweepWidth, layout.height,
                   [&](cairo_t* cr) { Draw(cr, estimated, panels, layout, filter); });
}

}  // namespace ventaric
