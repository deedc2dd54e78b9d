#include "cli/estimate_files.h"

#include <memory>
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/output_file.h"
#include "estimate/adder_graph_dot.h"
#include "estimate/structure_report.h"
#include "model/estimate_error.h"
#include "model/verilog_name.h"
#include "netlist/build_netlist.h"
#include "netlist/verilog_writer.h"
#include "syntax/field_message.h"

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

VerilogStyle StyleOf(const CliOptions& options, const LibraryFigures* liberty) {
  VerilogStyle style;
  if (liberty != nullptr) style.library_cells = MappingOf(*liberty);
  if (options.module) {
    style.module = *options.module;
    style.cell_prefix = *options.module + "_";
  }
  style.reset = options.reset;
  style.generator = "Ventaric " VENTARIC_VERSION;
  return style;
}

std::string Line(const char* option, const std::string& path, const std::string& fault) {
  return std::string(option) + ": " + Quote(path) + " " + fault;
}

}  // namespace

std::optional<std::string> OutputPathsFault(const CliOptions& options) {
  if (options.module) {
    if (std::optional<std::string> fault = VerilogNameFault(*options.module)) {
      return "--module: " + Quote(*options.module) + " " + *fault;
    }
  }
  std::vector<NamedOutput> named = NamedOutputs(options);
  if (options.plot) named.push_back({"--plot", *options.plot});
  if (options.response) named.push_back({"--response", *options.response});
  for (size_t i = 0; i < named.size(); ++i) {
    const NamedOutput& output = named[i];
    if (std::optional<std::string> fault = OutputPathFault(output.path)) {
      return Line(output.option, output.path, *fault);
    }
    if (options.coefs_file && *options.coefs_file != "-" &&
        SamePath(output.path, *options.coefs_file)) {
      return Line(output.option, output.path, "is the coefficient file");
    }
    for (size_t j = 0; j < i; ++j) {
      if (SamePath(output.path, named[j].path)) {
        return Line(output.option, output.path,
                    "is named by " + std::string(named[j].option) + " too");
      }
    }
  }
  return std::nullopt;
}

std::variant<Netlist, std::string> NetlistToExport(const CliOptions& options,
                                                   const EstimateTrace& trace) {
  try {
    return BuildNetlist(trace, NetlistOptions{options.register_output});
  } catch (const AbandonedEstimate& e) {  // too large or too wide to build
    return std::string(e.what());
  }
}

std::optional<std::string> WriteEstimateFiles(const CliOptions& options, const EstimateTrace& trace,
                                              const std::optional<Netlist>& netlist,
                                              const LibraryFigures* liberty) {
  std::vector<std::pair<NamedOutput, std::unique_ptr<PendingFile>>> files;
  for (const NamedOutput& output : NamedOutputs(options)) {
    std::variant<std::unique_ptr<PendingFile>, std::string> opened = PendingFile::Open(output.path);
    if (const auto* fault = std::get_if<std::string>(&opened)) {
      return Line(output.option, output.path, *fault);
    }
    PendingFile& file = *std::get<std::unique_ptr<PendingFile>>(opened);
    if (std::string_view(output.option) == "--dot") {
      file.stream() << AdderGraphDot(MakeStructureReport(trace));
    } else {
      WriteVerilogFile(*netlist, trace, StyleOf(options, liberty), file.stream());
    }
    files.emplace_back(output, std::move(std::get<std::unique_ptr<PendingFile>>(opened)));
  }
  // Every file is complete on disk before the first one replaces its target.
  for (auto& [output, file] : files) {
    if (std::optional<std::string> fault = file->Finish()) {
      return Line(output.option, output.path, *fault);
    }
  }
  for (auto& [output, file] : files) {
    if (std::optional<std::string> fault = file->Commit()) {
      return Line(output.option, output.path, *fault);
    }
  }
  return std::nullopt;
}

}  // namespace ventaric
