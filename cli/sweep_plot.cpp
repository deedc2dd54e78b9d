#include "cli/sweep_plot.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <numbers>
#include <ostream>

#include "cli/output_file.h"
#include "cli/plot_axis.h"

namespace ventaric {
namespace {

constexpr double kWidth = 800;
constexpr double kHeight = 640;
constexpr double kLeft = 96;
constexpr double kRight = 72;
constexpr double kTop = 56;
constexpr double kGap = 56;
constexpr double kBottom = 64;
constexpr double kFontSize = 14;

struct Rgb {
  double r, g, b;
};
constexpr Rgb kAreaColour = {0.12, 0.40, 0.70};
constexpr Rgb kPowerColour = {0.80, 0.33, 0.10};

/// One panel: a series of values against the word length.
struct Panel {
  std::string label;  ///< the y axis: quantity and unit
  std::vector<double> values;
  Rgb colour;
  double top;  ///< of the plotting area, in device units
  double height;
};

std::string TickText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

void Text(cairo_t* cr, const std::string& text, double x, double y, double align_x,
          double align_y) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  cairo_move_to(cr, x - extents.x_bearing - align_x * extents.width,
                y - extents.y_bearing - align_y * extents.height);
  cairo_show_text(cr, text.c_str());
}

void Line(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_stroke(cr);
}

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

// The axis spans the values themselves, not from zero, so that the differences between word
// lengths show; the right-hand axis gives them as a change from the smallest value.
void DrawPanel(cairo_t* cr, const Panel& panel, const std::vector<int>& bits, bool x_labels) {
  double lo = std::numeric_limits<double>::infinity();
  double hi = -lo;
  for (const double v : panel.values) {
    if (std::isfinite(v)) {
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  }
  if (!std::isfinite(lo)) lo = hi = 0;  // every score overflowed
  const AxisTicks axis = RoundTicks(lo, hi, 5);
  const double plot_width = kWidth - kLeft - kRight;
  const int first = bits.front();
  const int last = std::max(bits.back(), first + 1);
  const auto x_of = [&](int b) { return kLeft + plot_width * (b - first) / (last - first); };
  const auto y_of = [&](double v) {
    return panel.top + panel.height * (axis.high - v) / (axis.high - axis.low);
  };
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
  for (const double tick : axis.ticks) Line(cr, kLeft, y_of(tick), kLeft + plot_width, y_of(tick));
  const int step = BitsStep(first, last);
  for (int b = first; b <= bits.back(); b += step) {
    Line(cr, x_of(b), panel.top, x_of(b), panel.top + panel.height);
  }
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
  cairo_rectangle(cr, kLeft, panel.top, plot_width, panel.height);
  cairo_stroke(cr);
  for (const double tick : axis.ticks) Text(cr, TickText(tick), kLeft - 8, y_of(tick), 1, 0.5);
  if (lo > 0) DrawPercentAxis(cr, axis, lo, kLeft + plot_width, y_of);
  if (x_labels) {
    for (int b = first; b <= bits.back(); b += step) {
      Text(cr, std::to_string(b), x_of(b), panel.top + panel.height + 8, 0.5, 0);
    }
  }
  cairo_save(cr);
  cairo_translate(cr, 22, panel.top + panel.height / 2);
  cairo_rotate(cr, -std::numbers::pi / 2);
  Text(cr, panel.label, 0, 0, 0.5, 0.5);
  cairo_restore(cr);

  cairo_set_source_rgb(cr, panel.colour.r, panel.colour.g, panel.colour.b);
  cairo_set_line_width(cr, 2.5);
  bool drawing = false;
  for (size_t k = 0; k < bits.size(); ++k) {
    if (!std::isfinite(panel.values[k])) {
      drawing = false;
      continue;
    }
    const double x = x_of(bits[k]);
    const double y = y_of(panel.values[k]);
    drawing ? cairo_line_to(cr, x, y) : cairo_move_to(cr, x, y);
    drawing = true;
  }
  cairo_stroke(cr);
  for (size_t k = 0; k < bits.size(); ++k) {
    if (!std::isfinite(panel.values[k])) continue;
    cairo_arc(cr, x_of(bits[k]), y_of(panel.values[k]), 4, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
  }
}

void Draw(cairo_t* cr, const std::vector<SweepRow>& rows) {
  std::vector<int> bits;
  Panel area{"Area (sqmm)", {}, kAreaColour, kTop, 0};
  Panel power{"Power (uW)", {}, kPowerColour, 0, 0};
  for (const SweepRow& row : rows) {
    if (!row.result) continue;  // a word length that failed has no point
    bits.push_back(row.bits);
    area.values.push_back(row.result->area_sqmm);
    power.values.push_back(row.result->power_uw);
  }
  const double height = (kHeight - kTop - kGap - kBottom) / 2;
  area.height = height;
  power.top = kTop + height + kGap;
  power.height = height;

  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, kFontSize + 4);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  Text(cr, "Area and power against coefficient word length", kWidth / 2, 18, 0.5, 0);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, kFontSize);
  DrawPanel(cr, area, bits, false);
  DrawPanel(cr, power, bits, true);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  Text(cr, "Coefficient word length (bits)", kLeft + (kWidth - kLeft - kRight) / 2, kHeight - 24,
       0.5, 0);
}

bool EndsWith(std::string text, std::string_view suffix) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text.ends_with(suffix);
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

/// Draws onto `surface`; false when cairo reports a fault.
bool DrawOn(cairo_surface_t* surface, const std::vector<SweepRow>& rows) {
  cairo_t* cr = cairo_create(surface);
  Draw(cr, rows);
  const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  return ok;
}

cairo_status_t WriteToStream(void* closure, const unsigned char* data, unsigned int length) {
  auto& stream = *static_cast<std::ostream*>(closure);
  stream.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(length));
  return stream ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

std::optional<std::string> DrawSvg(const std::vector<SweepRow>& rows, std::ostream& stream) {
  Surface surface(cairo_svg_surface_create_for_stream(WriteToStream, &stream, kWidth, kHeight),
                  cairo_surface_destroy);
  const bool drawn = DrawOn(surface.get(), rows);
  cairo_surface_finish(surface.get());
  if (!drawn || cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    return "cannot be drawn";
  }
  return std::nullopt;
}

std::optional<std::string> DrawPng(const std::vector<SweepRow>& rows, std::ostream& stream) {
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(kWidth),
                                             static_cast<int>(kHeight)),
                  cairo_surface_destroy);
  if (!DrawOn(surface.get(), rows) ||
      cairo_surface_write_to_png_stream(surface.get(), WriteToStream, &stream) !=
          CAIRO_STATUS_SUCCESS) {
    return "cannot be drawn";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> PlotSweep(const std::vector<SweepRow>& rows, const std::string& path) {
  const bool svg = EndsWith(path, ".svg");
  if (!svg && !EndsWith(path, ".png")) return "the file name does not end in .svg or .png";
  if (FirstEstimated(rows) == nullptr) return "no word length to draw";
  return WriteFileWhole(path, [&rows, svg](std::ostream& stream) {
    return svg ? DrawSvg(rows, stream) : DrawPng(rows, stream);
  });
}

}  // namespace ventaric
