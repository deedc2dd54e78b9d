#pragma once

#include <optional>
#include <string>

#include "syntax/input_values.h"

namespace CLI {
class App;
}

namespace ventaric {

/// What the command line asks for.
struct CliOptions {
  FieldTexts texts;                       ///< the seventeen box texts, defaults where not given
  std::optional<std::string> coefs_file;  ///< the file --coefs-file names ("-": standard input)
  std::optional<std::string> quantize;    ///< the text of --quantize BITS
  std::optional<std::string> scale;       ///< the text of --scale S
  std::optional<std::string> sweep_bits;  ///< the text of --sweep-bits A:B
  std::optional<std::string> plot;        ///< the file --plot names
  bool json = false;
  bool batch = false;
  bool structure = false;    ///< also report how the estimate is built
  std::string dot_file;      ///< empty unless --dot names a file for the adder graph
  std::string verilog_file;  ///< empty unless --verilog names a file for the netlist
};

/// The option name of a field: "--" and its key with "-" for "_".
std::string OptionName(Field field);

/// Declares the options on `app`; parsing writes them into `options`, which must outlive it.
void AddOptions(CLI::App& app, CliOptions& options);

/// The first option given on `app` that --batch cannot take as a default, or empty.
std::string ConflictWithBatch(const CLI::App& app);

}  // namespace ventaric
