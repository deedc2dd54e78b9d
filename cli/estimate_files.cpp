#include "cli/estimate_files.h"

#include <ostream>
#include <string_view>
#include <vector>

#include "files/output_file.h"
#include "model/verilog_name.h"
#include "netlist/built_cells.h"
#include "netlist/verilog_writer.h"
#include "report/adder_graph_dot.h"
#include "report/netlist_style.h"
#include "report/structure_report.h"
#include "syntax/field_message.h"
#include "ventaric/version.h"

namespace ventaric {

namespace {

struct NamedOutput {
  const char* option;
  std::string path;
};

std::vector<NamedOutput> NamedOutputs(const CliOptions& options) {
  std::vector<NamedOutput> named;
  if (options.dot_file) named.push_back({"--dot", *options.dot_file});
  if (options.verilog_file) named.push_back({"--verilog", *options.verilog_file});
  return named;
}

/// The fault `fault` of the file `path` that `option` ("--dot") names, placed at the option.
Error PathError(std::string_view option, const std::string& path, const std::string& fault) {
  return {std::string(option.substr(2)), std::nullopt, Quote(path) + " " + fault};
}

std::string Line(std::string_view option, const std::string& path, const std::string& fault) {
  return std::string(option) + ": " + Quote(path) + " " + fault;
}

}  // namespace

std::optional<Error> OutputPathsFault(const CliOptions& options) {
  if (options.module) {
    if (std::optional<std::string> fault = VerilogNameFault(*options.module)) {
      return PathError("--module", *options.module, *fault);
    }
  }
  std::vector<NamedOutput> named = NamedOutputs(options);
  if (options.plot) named.push_back({"--plot", *options.plot});
  if (options.response) named.push_back({"--response", *options.response});
  for (size_t i = 0; i < named.size(); ++i) {
    const NamedOutput& output = named[i];
    if (std::optional<std::string> fault = OutputPathFault(output.path)) {
      return PathError(output.option, output.path, *fault);
    }
    if (options.coefs_file && *options.coefs_file != "-" &&
        SamePath(output.path, *options.coefs_file)) {
      return PathError(output.option, output.path, "is the coefficient file");
    }
    for (size_t j = 0; j < i; ++j) {
      if (SamePath(output.path, named[j].path)) {
        return PathError(output.option, output.path,
                         "is named by " + std::string(named[j].option) + " too");
      }
    }
  }
  return std::nullopt;
}

std::optional<std::string> AddEstimateFiles(OutputFiles& files, const CliOptions& options,
                                            const EstimateTrace& trace,
                                            const std::optional<Netlist>& netlist,
                                            const LibraryFigures* liberty) {
  for (const NamedOutput& output : NamedOutputs(options)) {
    const bool dot = std::string_view(output.option) == "--dot";
    if (!dot && liberty != nullptr && !liberty->mux &&
        BuiltControlCounts(*netlist, {options.reset, false})[kMux] > 0) {
      return Line(output.option, output.path,
                  "is not written: the library has no 2-input multiplexer for the "
                  "registers' enable and reset");
    }
    const auto write = [&](std::ostream& stream) -> std::optional<std::string> {
      if (dot) {
        stream << AdderGraphDot(MakeStructureReport(trace));
      } else {
        WriteVerilogFile(
            *netlist, trace,
            NetlistStyle(options.module, options.reset, liberty, "Ventaric " VENTARIC_VERSION),
            stream);
      }
      return std::nullopt;
    };
    const auto fault_line = [output](const std::string& fault) {
      return Line(output.option, output.path, fault);
    };
    if (std::optional<std::string> fault = files.Add(output.path, write, fault_line)) return fault;
  }
  return std::nullopt;
}

}  // namespace ventaric
