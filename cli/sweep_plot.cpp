#include "cli/sweep_plot.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

#include "cli/plot_canvas.h"
#include "cli/response_output.h"
#include "estimate/form_table.h"
#include "response/plot_axis.h"

namespace ventaric {
namespace {

constexpr double kWidth = 800;
constexpr double kLeft = 96;
constexpr double kRight = 72;
constexpr double kTop = 84;
constexpr double kPanelHeight = 200;
constexpr double kGap = 48;
constexpr double kBottom = 64;
constexpr double kFontSize = 14;

constexpr Rgb kAreaColour = {0.12, 0.40, 0.70};
constexpr Rgb kPowerColour = {0.80, 0.33, 0.10};
constexpr Rgb kSecondAreaColour = {0.30, 0.68, 0.30};
constexpr Rgb kSecondPowerColour = {0.60, 0.20, 0.55};
constexpr Rgb kReferenceColour = {0.35, 0.35, 0.35};
constexpr Rgb kBandColours[] = {
    {0.15, 0.55, 0.25}, {0.55, 0.25, 0.65}, {0.05, 0.55, 0.60}, {0.65, 0.50, 0.05}};

/// One line of values against the word length, with a level to compare it with.
struct Series {
  std::vector<double> values;  ///< by estimated word length; not finite: no point
  Rgb colour;
  std::string label;                ///< in the panel's legend when not empty
  std::optional<double> reference;  ///< drawn dashed across the panel
};

/// One panel: a quantity against the word length.
struct Panel {
  std::string name;   ///< the quantity, in the subtitle
  std::string label;  ///< the y axis: quantity and unit
  std::vector<Series> series;
  bool percent_axis = false;  ///< a right-hand axis of the change from the smallest value
  bool real_valued = true;    ///< the legend explains the dashed real-valued level
};

/// The estimated word lengths and where the panels lie.
struct Layout {
  std::vector<int> bits;
  std::vector<int> marked;  ///< word lengths with fewer taps than the next one
  double top = kTop;        ///< of the current panel
};

double PlotWidth() { return kWidth - kLeft - kRight; }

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
template <class YOf>
void DrawPercentAxis(cairo_t* cr, const AxisTicks& axis, double smallest, double x, YOf y_of) {
  const auto percent_of = [smallest](double v) { return 100 * (v / smallest - 1); };
  const AxisTicks percent = RoundTicks(percent_of(axis.low), percent_of(axis.high), 5);
  for (const double p : percent.ticks) {
    const double value = smallest * (1 + p / 100);
    if (value < axis.low || value > axis.high) continue;
    Line(cr, x, y_of(value), x + 4, y_of(value));
    Text(cr, PercentText(std::fabs(p) < percent.step / 2 ? 0 : p), x + 8, y_of(value), 0, 0.5);
  }
}

/// The smallest and largest finite value of the panel, reference levels included.
std::pair<double, double> ValueRange(const Panel& panel) {
  double lo = std::numeric_limits<double>::infinity();
  double hi = -lo;
  const auto take = [&](double v) {
    if (!std::isfinite(v)) return;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  };
  for (const Series& series : panel.series) {
    for (const double v : series.values) take(v);
    if (series.reference) take(*series.reference);
  }
  if (!std::isfinite(lo)) return {0, 0};  // nothing finite: every score overflowed
  return {lo, hi};
}

void DrawSeries(cairo_t* cr, const Series& series, const std::vector<int>& bits, auto x_of,
                auto y_of) {
  SetColour(cr, series.colour);
  cairo_set_line_width(cr, 2.5);
  bool drawing = false;
  for (size_t k = 0; k < bits.size(); ++k) {
    if (!std::isfinite(series.values[k])) {
      drawing = false;
      continue;
    }
    const double x = x_of(bits[k]);
    const double y = y_of(series.values[k]);
    drawing ? cairo_line_to(cr, x, y) : cairo_move_to(cr, x, y);
    drawing = true;
  }
  cairo_stroke(cr);
  for (size_t k = 0; k < bits.size(); ++k) {
    if (!std::isfinite(series.values[k])) continue;
    cairo_arc(cr, x_of(bits[k]), y_of(series.values[k]), 4, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
  }
}

void DrawReference(cairo_t* cr, double level, auto y_of) {
  if (!std::isfinite(level)) return;
  const double dash[] = {7, 5};
  SetColour(cr, kReferenceColour);
  cairo_set_line_width(cr, 1.5);
  cairo_set_dash(cr, dash, 2, 0);
  Line(cr, kLeft, y_of(level), kLeft + PlotWidth(), y_of(level));
  cairo_set_dash(cr, dash, 0, 0);
}

/// The legend lies in the panel's upper right corner, or in its lower one when the first
/// series ends in the upper half.
void DrawLegend(cairo_t* cr, const Panel& panel, double top, bool low) {
  const auto entries = static_cast<double>(
      std::count_if(panel.series.begin(), panel.series.end(),
                    [](const Series& series) { return !series.label.empty(); }));
  double y = low ? top + kPanelHeight - 14 - 18 * entries : top + 14;
  const double x = kLeft + PlotWidth() - 170;
  const double dash[] = {7, 5};
  for (const Series& series : panel.series) {
    if (series.label.empty()) continue;
    SetColour(cr, series.colour);
    cairo_set_line_width(cr, 2.5);
    Line(cr, x, y, x + 24, y);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    Text(cr, series.label, x + 32, y, 0, 0.5);
    y += 18;
  }
  if (entries == 0 || !panel.real_valued) return;
  SetColour(cr, kReferenceColour);
  cairo_set_line_width(cr, 1.5);
  cairo_set_dash(cr, dash, 2, 0);
  Line(cr, x, y, x + 24, y);
  cairo_set_dash(cr, dash, 0, 0);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  Text(cr, "real-valued", x + 32, y, 0, 0.5);
}

// The axis spans the values themselves, not from zero, so that the differences between word
// lengths show; the right-hand axis gives them as a change from the smallest value.
void DrawPanel(cairo_t* cr, const Panel& panel, const Layout& layout, bool x_labels) {
  const auto [lo, hi] = ValueRange(panel);
  const AxisTicks axis = RoundTicks(lo, hi, 5);
  const std::vector<int>& bits = layout.bits;
  const int first = bits.front();
  const int last = std::max(bits.back(), first + 1);
  const double top = layout.top;
  const auto x_of = [&](int b) { return kLeft + PlotWidth() * (b - first) / (last - first); };
  const auto y_of = [&](double v) {
    return top + kPanelHeight * (axis.high - v) / (axis.high - axis.low);
  };
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
  for (const double tick : axis.ticks) Line(cr, kLeft, y_of(tick), kLeft + PlotWidth(), y_of(tick));
  const int step = BitsStep(first, last);
  for (int b = first; b <= bits.back(); b += step)
    Line(cr, x_of(b), top, x_of(b), top + kPanelHeight);
  cairo_set_source_rgb(cr, 0.55, 0.55, 0.55);
  const double dots[] = {2, 3};
  cairo_set_dash(cr, dots, 2, 0);
  for (const int b : layout.marked) Line(cr, x_of(b), top, x_of(b), top + kPanelHeight);
  cairo_set_dash(cr, dots, 0, 0);
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
  cairo_rectangle(cr, kLeft, top, PlotWidth(), kPanelHeight);
  cairo_stroke(cr);
  for (const double tick : axis.ticks) Text(cr, TickText(tick), kLeft - 8, y_of(tick), 1, 0.5);
  if (panel.percent_axis && lo > 0) DrawPercentAxis(cr, axis, lo, kLeft + PlotWidth(), y_of);
  if (x_labels) {
    for (int b = first; b <= bits.back(); b += step) {
      Text(cr, std::to_string(b), x_of(b), top + kPanelHeight + 8, 0.5, 0);
    }
  }
  cairo_save(cr);
  cairo_translate(cr, 22, top + kPanelHeight / 2);
  cairo_rotate(cr, -std::numbers::pi / 2);
  Text(cr, panel.label, 0, 0, 0.5, 0.5);
  cairo_restore(cr);

  for (const Series& series : panel.series) {
    if (series.reference) DrawReference(cr, *series.reference, y_of);
  }
  for (const Series& series : panel.series) DrawSeries(cr, series, bits, x_of, y_of);
  const double last_value = panel.series.front().values.back();
  DrawLegend(cr, panel, top,
             std::isfinite(last_value) && y_of(last_value) < top + kPanelHeight / 2);
}

/// The estimated rows, in order.
std::vector<const SweepRow*> Estimated(const std::vector<SweepRow>& rows) {
  std::vector<const SweepRow*> estimated;
  for (const SweepRow& row : rows) {
    if (row.result) estimated.push_back(&row);
  }
  return estimated;
}

int32_t Taps(const SweepRow& row) { return row.result->trace.plan.tap_cnt(); }

/// A panel of one figure of every band of a kind: `figures` picks the kind from a row's.
template <class Pick>
std::optional<Panel> FigurePanel(const std::vector<const SweepRow*>& rows, std::string name,
                                 Pick figures) {
  const SweepRow& first = *rows.front();
  if (!first.response || figures(*first.response).empty()) return std::nullopt;
  std::string label = name + " (dB)";
  label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
  Panel panel{std::move(name), std::move(label), {}, false, true};
  const std::vector<BandFigure>& bands = figures(*first.response);
  for (size_t b = 0; b < bands.size(); ++b) {
    Series series{{},
                  kBandColours[b % std::size(kBandColours)],
                  BandText(bands[b].band) + " MHz",
                  bands[b].reference_db};
    for (const SweepRow* row : rows) {
      series.values.push_back(row->response ? figures(*row->response)[b].db : NAN);
    }
    panel.series.push_back(std::move(series));
  }
  return panel;
}

std::string FormLabel(const SweepRow& row) {
  return std::string(FormName(row.result->trace.form())) + " form";
}

// The second sweep's area and power at the word lengths of the first; NaN where it failed.
void AddSecondSweep(const std::vector<const SweepRow*>& rows, const std::vector<SweepRow>& second,
                    std::vector<Panel>& panels) {
  Series area{{}, kSecondAreaColour, "", std::nullopt};
  Series power{{}, kSecondPowerColour, "", std::nullopt};
  for (const SweepRow* row : rows) {
    const auto same = std::find_if(second.begin(), second.end(),
                                   [row](const SweepRow& r) { return r.bits == row->bits; });
    const bool estimated = same != second.end() && same->result;
    area.values.push_back(estimated ? same->result->area_sqmm : NAN);
    power.values.push_back(estimated ? same->result->power_uw : NAN);
    if (estimated) area.label = power.label = FormLabel(*same);
  }
  panels[0].series[0].label = panels[1].series[0].label = FormLabel(*rows.front());
  panels[0].series.push_back(std::move(area));
  panels[1].series.push_back(std::move(power));
}

std::vector<Panel> Panels(const std::vector<const SweepRow*>& rows,
                          const std::vector<SweepRow>* second) {
  std::vector<Panel> panels = {
      {"area", "Area (sqmm)", {{{}, kAreaColour, "", std::nullopt}}, true, false},
      {"power", "Power (uW)", {{{}, kPowerColour, "", std::nullopt}}, true, false}};
  for (const SweepRow* row : rows) {
    panels[0].series[0].values.push_back(row->result->area_sqmm);
    panels[1].series[0].values.push_back(row->result->power_uw);
  }
  if (second != nullptr) AddSecondSweep(rows, *second, panels);
  const auto stop = [](const ResponseFigures& f) -> const auto& { return f.stopbands; };
  const auto pass = [](const ResponseFigures& f) -> const auto& { return f.passbands; };
  if (auto panel = FigurePanel(rows, "stopband attenuation", stop)) panels.push_back(*panel);
  if (auto panel = FigurePanel(rows, "passband ripple", pass)) panels.push_back(*panel);
  return panels;
}

std::string Title(const std::vector<const SweepRow*>& rows, const std::string& filter) {
  const SweepRow& last = *rows.back();
  const FilterParams& params = last.result->trace.params;
  const std::string range = std::to_string(std::min(params.in_min, params.in_max)) + " to " +
                            std::to_string(std::max(params.in_min, params.in_max));
  return (filter.empty() ? "" : filter + ": ") + std::to_string(Taps(last)) + " taps, input " +
         range;
}

/// "Area, power and stopband attenuation against coefficient word length".
std::string Subtitle(const std::vector<Panel>& panels) {
  std::string text;
  for (size_t p = 0; p < panels.size(); ++p) {
    text += (p == 0 ? "" : p + 1 == panels.size() ? " and " : ", ") + panels[p].name;
  }
  text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text + " against coefficient word length";
}

void DrawTapMarks(cairo_t* cr, const std::vector<const SweepRow*>& rows, const Layout& layout) {
  const int first = layout.bits.front();
  const int last = std::max(layout.bits.back(), first + 1);
  SetFont(cr, kFontSize - 3, false);
  cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
  for (const SweepRow* row : rows) {
    if (std::find(layout.marked.begin(), layout.marked.end(), row->bits) == layout.marked.end()) {
      continue;
    }
    const double x = kLeft + PlotWidth() * (row->bits - first) / (last - first);
    Text(cr, std::to_string(Taps(*row)) + " taps", x, kTop - 6, 0.5, 1);
  }
}

double HeightOf(size_t panels) {
  return kTop + static_cast<double>(panels) * kPanelHeight +
         static_cast<double>(panels - 1) * kGap + kBottom;
}

void Draw(cairo_t* cr, const std::vector<const SweepRow*>& rows, const std::vector<Panel>& panels,
          const std::string& filter) {
  Layout layout;
  for (size_t k = 0; k < rows.size(); ++k) {
    layout.bits.push_back(rows[k]->bits);
    if (k + 1 < rows.size() && Taps(*rows[k]) != Taps(*rows[k + 1])) {
      layout.marked.push_back(rows[k]->bits);
    }
  }
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  SetFont(cr, kFontSize + 4, true);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  Text(cr, Title(rows, filter), kWidth / 2, 14, 0.5, 0);
  SetFont(cr, kFontSize, false);
  Text(cr, Subtitle(panels), kWidth / 2, 40, 0.5, 0);
  DrawTapMarks(cr, rows, layout);
  SetFont(cr, kFontSize, false);
  for (size_t p = 0; p < panels.size(); ++p) {
    DrawPanel(cr, panels[p], layout, p + 1 == panels.size());
    layout.top += kPanelHeight + kGap;
  }
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  Text(cr, "Coefficient word length (bits)", kLeft + PlotWidth() / 2, HeightOf(panels.size()) - 24,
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
  return WritePlot(path, kWidth, HeightOf(panels.size()),
                   [&](cairo_t* cr) { Draw(cr, estimated, panels, filter); });
}

}  // namespace ventaric
