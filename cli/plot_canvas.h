#pragma once

#include <cairo.h>

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "cli/plot_geometry.h"

namespace ventaric {

void SetColour(cairo_t* cr, Rgb colour);

/// Draws `text` (bytes that are not UTF-8 as U+FFFD) at (x, y), aligned by the fractions
/// `align_x` and `align_y` of its extents (0:
/// left or top, 0.5: centre, 1: right or bottom).
void Text(cairo_t* cr, const std::string& text, double x, double y, double align_x, double align_y);

/// The width and height of `text` as Text draws it in the present font.
PlotPoint TextSize(cairo_t* cr, const std::string& text);

/// Strokes a line from (x0, y0) to (x1, y1).
void Line(cairo_t* cr, double x0, double y0, double x1, double y1);

/// A tick label: up to six significant digits.
std::string TickText(double value);

/// Sets the plots' font, DejaVu Sans, bold or not, at `size` device units.
void SetFont(cairo_t* cr, double size, bool bold);

/// Draws a picture `width` by `height` device units with `draw` into `stream`: SVG when `path`
/// ends in ".svg", PNG when it ends in ".png" (in any case). Gives why it could not, or nullopt.
std::optional<std::string> DrawPlot(const std::string& path, double width, double height,
                                    const std::function<void(cairo_t*)>& draw,
                                    std::ostream& stream);

/// Draws a picture `width` by `height` device units with `draw` into `path`, whole or not at
/// all: an SVG file when the name ends in ".svg", a PNG image when it ends in ".png" (in any
/// case). Gives why it could not, or nullopt.
std::optional<std::string> WritePlot(const std::string& path, double width, double height,
                                     const std::function<void(cairo_t*)>& draw);

/// Why `path` names no picture WritePlot can write ("the file name does not end in .svg or
/// .png"), or nullopt.
std::optional<std::string> PlotNameFault(const std::string& path);

}  // namespace ventaric
