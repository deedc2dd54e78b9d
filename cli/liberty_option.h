#pragma once

#include <optional>
#include <string>
#include <variant>

#include "cli/options.h"
#include "liberty/cell_figures.h"

namespace CLI {
class App;
}

namespace ventaric {

/// The figures of the library that --liberty names, with --liberty-cells and --activity, or
/// empty without --liberty. They fill the texts of the eight cell options that `app` was not
/// given; an option given explicitly keeps its text. A fault is one line naming the option.
std::variant<std::optional<LibraryFigures>, std::string> ApplyLiberty(const CLI::App& app,
                                                                      CliOptions& options);

}  // namespace ventaric
