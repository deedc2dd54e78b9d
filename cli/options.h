#pragma once

#include <optional>
#include <string>
#include <vector>

#include "study/block_request.h"
#include "study/meet_request.h"
#include "study/output_request.h"
#include "study/pipeline_request.h"
#include "syntax/field_fault.h"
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
  std::string form = "direct";            ///< the text of --form
  BlockTexts block;                       ///< the texts of --block, --block-depth, --block-time
  PipelineTexts pipeline;                 ///< the texts of --pipeline and --clock
  OutputTexts output;                     ///< --output-bits, --rounding, --prune
  bool json = false;
  bool batch = false;
  std::optional<std::string> batch_files;    ///< the folder --batch-files names
  bool structure = false;                    ///< also report how the estimate is built
  std::optional<std::string> dot_file;       ///< the file --dot names for the adder graph
  std::optional<std::string> verilog_file;   ///< the file --verilog names for the netlist
  std::optional<std::string> module;         ///< --module: the netlist's module and cell prefix
  bool reset = false;                        ///< --reset: a synchronous reset of every register
  bool register_output = false;              ///< --register-output: y from a register
  std::vector<std::string> stopbands;        ///< the texts of every --stopband F1:F2
  std::vector<std::string> passbands;        ///< the texts of every --passband F1:F2
  std::optional<std::string> response;       ///< the file --response names for the response plot
  std::optional<std::string> liberty;        ///< the Liberty file or preset --liberty names
  std::optional<std::string> liberty_cells;  ///< the text of --liberty-cells INV,HA,FA,FF
  std::optional<std::string> activity;       ///< the text of --activity A
  bool meet = false;                         ///< --meet: the cheapest design that meets the bands
  MeetTexts meet_texts;                      ///< --min-attenuation, --max-ripple, --minimise
};

/// Declares the options on `app`; parsing writes them into `options`, which must outlive it.
void AddOptions(CLI::App& app, CliOptions& options);

/// The first option given on `app` that --batch cannot take as a default, or empty.
std::string ConflictWithBatch(const CLI::App& app);

}  // namespace ventaric
