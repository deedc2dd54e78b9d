#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ventaric {

/// A finite decimal number as Liberty writes it ("0.025", "-1e-3", "16"), read without the
/// locale; nothing else around it.
std::optional<double> LibertyNumber(std::string_view text);

/// The numbers of a list text "0.06, 0.18, 0.42": numbers separated by commas, blanks around
/// them allowed. Empty when an item is no number.
std::optional<std::vector<double>> LibertyNumberList(std::string_view text);

/// A figure as a cell box shows it: 6 significant digits, about what the library's tables
/// carry ("0.0358732", "2.21741e-05"), with "." whatever the locale.
std::string FigureText(double value);

}  // namespace ventaric
