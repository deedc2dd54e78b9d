#include "cli/run_cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <istream>
#include <ostream>
#include <string_view>
#include <variant>

#include "cli/batch.h"
#include "cli/coefs_file.h"
#include "cli/estimate.h"
#include "cli/field_message.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/text_file_writer.h"
#include "estimate/adder_graph_dot.h"
#include "estimate/structure_text.h"

namespace ventaric {
namespace {

constexpr int kErrorStatus = 2;
constexpr std::string_view kWriteError = "cannot write to standard output";

int Fail(std::ostream& err, std::string_view message) {
  err << "ventaric-cli: " << message << '\n';
  return kErrorStatus;
}

// Output that cannot be written (a full disk, a closed stream or pipe) is an error too.
int Finish(std::ostream& out, std::ostream& err) {
  out.flush();
  return out ? 0 : Fail(err, kWriteError);
}

std::string ErrorLine(const EstimateError& error, const CliOptions& options) {
  const bool from_file = error.field == Field::kCoefs && !options.coefs_file.empty();
  const std::string option = from_file ? "--coefs-file" : OptionName(error.field);
  if (error.reason == EstimateError::Reason::kInvalidText) return option + ": " + error.message;
  const std::string& text = options.texts[static_cast<size_t>(error.field)];
  return option + ": " + Quote(text) + ": " + error.message;
}

int EstimateOnce(CliOptions& options, std::ostream& out, std::ostream& err) {
  if (!options.coefs_file.empty()) {
    std::variant<std::string, FileError> list = ReadCoefsFile(options.coefs_file);
    if (const auto* error = std::get_if<FileError>(&list)) {
      return Fail(err, "--coefs-file: " + FileErrorText(options.coefs_file, *error));
    }
    options.texts[static_cast<size_t>(Field::kCoefs)] = std::get<std::string>(std::move(list));
  }
  const std::variant<EstimateResult, EstimateError> estimate = Estimate(options.texts);
  if (const auto* error = std::get_if<EstimateError>(&estimate)) {
    return Fail(err, ErrorLine(*error, options));
  }
  const EstimateResult& result = std::get<EstimateResult>(estimate);
  if (!options.dot_file.empty()) {
    const std::string dot = AdderGraphDot(MakeStructureReport(result.trace));
    if (!WriteTextFile(options.dot_file, dot)) {
      return Fail(err, "--dot: " + Quote(options.dot_file) + " cannot be written");
    }
  }
  if (options.json) {
    out << ResultJson(result, options.structure) << '\n';
  } else {
    out << ResultTable(result);
    if (options.structure) out << '\n' << StructureText(MakeStructureReport(result.trace));
  }
  return Finish(out, err);
}

/// CLI11's message on one line.
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

}  // namespace

int RunCli(int argc, const char* const* argv, std::istream& in, std::ostream& out,
           std::ostream& err) {
  CLI::App app("Estimates the cells, area and power of a multiplierless FIR filter.",
               "ventaric-cli");
  CliOptions options;
  AddOptions(app, options);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return Finish(out, err);
  } catch (const CLI::ParseError& e) {
    return Fail(err, OneLine(e.what()));
  }
  if (options.batch) {
    const std::string conflict = ConflictWithBatch(app);
    if (!conflict.empty()) return Fail(err, "--batch: " + conflict + " cannot be combined with it");
    if (!RunBatch(in, out)) return Fail(err, kWriteError);
    return 0;
  }
  return EstimateOnce(options, out, err);
}

}  // namespace ventaric
