#pragma once

#include <string>

#include "syntax/input_values.h"

namespace CLI {
class App;
}

namespace ventaric {

/// What the command line asks for.
struct CliOptions {
  FieldTexts texts;        ///< the seventeen box texts, defaults where no option is given
  std::string coefs_file;  ///< empty unless --coefs-file names a file
  bool json = false;
  bool batch = false;
  bool structure = false;  ///< also report how the estimate is built
  std::string dot_file;    ///< empty unless --dot names a file for the adder graph
};

/// The option name of a field: "--" and its key with "-" for "_".
std::string OptionName(Field field);

/// Declares the options on `app`; parsing writes them into `options`, which must outlive it.
void AddOptions(CLI::App& app, CliOptions& options);

/// The first option given on `app` that --batch leaves no use for, or empty.
std::string ConflictWithBatch(const CLI::App& app);

}  // namespace ventaric
