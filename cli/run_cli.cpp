#include "cli/run_cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <istream>
#include <memory>
#include <ostream>
#include <string_view>

#include "cli/batch.h"
#include "cli/estimate_files.h"
#include "cli/help_formatter.h"
#include "cli/liberty_option.h"
#include "cli/meet_run.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/response_request.h"
#include "cli/sweep_table.h"
#include "coefs/coef_source.h"
#include "coefs/coefs_file.h"
#include "coefs/quantize_setting.h"
#include "files/output_file.h"
#include "netlist/build_netlist.h"
#include "plot/picture_file.h"
#include "plot/sweep_plot.h"
#include "report/built_report.h"
#include "report/structure_bound.h"
#include "report/structure_text.h"
#include "study/estimate_texts.h"
#include "study/form_choice.h"
#include "study/response_reference.h"
#include "study/sweep.h"
#include "syntax/field_message.h"
#include "ventaric/version.h"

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

/// A fault placed at an option without its dashes ("stopband"), as its one line.
std::string OptionLine(const Error& fault) { return "--" + fault.place + ": " + fault.message; }

std::string FaultLine(const Error& fault) {
  return (fault.place == kCoefsFilePlace ? "--coefs-file: " : "--coefs: ") + fault.message;
}

/// What reading the coefficient file assumed, one line each, worded like its faults.
void PrintNotes(std::ostream& err, const std::vector<std::string>& notes) {
  for (const std::string& note : notes) err << "ventaric-cli: --coefs-file: " << note << '\n';
}

/// The option at fault, then its text, then why; a coefficient file's fault names the file.
std::string ErrorLine(const Error& error, const CliOptions& options) {
  const FieldInfo* info = FindField(error.place);
  if (info != nullptr && info->field == Field::kCoefs && options.coefs_file) {
    return "--coefs-file: " + FileErrorText(*options.coefs_file, {"", std::nullopt, error.message});
  }
  return FieldFaultLine(error, options.texts);
}

/// Whether the structure of the estimate may be reported, and why not.
std::optional<std::string> ReportRefusal(const CliOptions& options, const EstimateTrace& trace) {
  if (!options.structure && !options.dot_file) return std::nullopt;
  const std::optional<std::string> refusal = StructureRefusal(trace);
  if (!refusal) return std::nullopt;
  return (options.structure ? "--structure: " : "--dot: ") + *refusal;
}

/// Writes the files the options ask for (--response, --dot, --verilog): every one is made
/// whole before the first replaces its target, so a fault in any leaves every target as it was.
std::optional<std::string> WriteOutputFiles(const CliOptions& options, const EstimateTrace& trace,
                                            const std::optional<Netlist>& netlist,
                                            const std::optional<EstimateResponse>& response,
                                            const ResponseBands& bands,
                                            const LibraryFigures* liberty) {
  OutputFiles files;
  if (options.response) {
    if (std::optional<std::string> fault =
            AddResponsePlot(files, options, *response, bands, trace)) {
      return fault;
    }
  }
  if (std::optional<std::string> fault =
          AddEstimateFiles(files, options, trace, netlist, liberty)) {
    return fault;
  }
  return files.Commit();
}

/// The estimate is printed even when a file it should also give is refused; nothing is written
/// then, and the status tells the refusal.
int EstimateOnce(CliOptions& options, const std::vector<FilterForm>& forms,
                 const BlockChoice& block, const Pipelining& pipelining, const OutputChoice& output,
                 const CoefSource& source, const LibraryFigures* liberty, std::istream& in,
                 std::ostream& out, std::ostream& err) {
  if (std::optional<Error> fault = OutputPathsFault(options)) return Fail(err, OptionLine(*fault));
  const Expected<ResponseBands> read_bands = ResponseBandsOf(options);
  if (!read_bands) return Fail(err, OptionLine(read_bands.error()));
  const ResponseBands& bands = *read_bands;
  const bool measured = WantsResponse(options, bands);
  Expected<ResolvedCoefs> coefs = ResolveWithReference(source, in, measured);
  if (!coefs) return Fail(err, FaultLine(coefs.error()));
  ResolvedCoefs& resolved = coefs.value();
  PrintNotes(err, resolved.integers.notes);
  // The integers go in as they are; their text is only quoted by a refusal.
  options.texts[static_cast<size_t>(Field::kCoefs)] = std::move(resolved.integers.text);
  Expected<InputValues> values = ReadValues(options.texts, std::move(resolved.integers.taps));
  if (!values) return Fail(err, ErrorLine(values.error(), options));
  output.ApplyTo(values.value().filter);
  const Expected<std::vector<EstimateResult>> estimated =
      EstimateValues(*values, forms, block, pipelining);
  if (!estimated) return Fail(err, ErrorLine(estimated.error(), options));
  const std::vector<EstimateResult>& results = estimated.value();
  const EstimateResult& result = results.front();
  std::optional<std::string> refusal = ReportRefusal(options, result.trace);
  const bool structure = options.structure && !refusal;
  std::optional<Netlist> netlist;
  if (!refusal && options.verilog_file) {
    Expected<Netlist> built =
        TryBuildNetlist(result.trace, NetlistOptions{options.register_output});
    if (!built) {
      refusal = "--verilog: " + built.error().message;
    } else {
      netlist = std::move(built).value();
    }
  }
  std::optional<EstimateResponse> response;
  if (measured) {
    response = MeasureResponse(result.trace.params.coefs, std::move(resolved.reference),
                               resolved.integers.scale.value_or(1.0), bands);
  }
  if (!refusal) {
    if (std::optional<std::string> fault =
            WriteOutputFiles(options, result.trace, netlist, response, bands, liberty)) {
      return Fail(err, *fault);
    }
  }
  const ResultNotes notes{std::nullopt,
                          resolved.integers.scale,
                          std::nullopt,
                          structure,
                          response ? &response->figures : nullptr,
                          liberty,
                          nullptr,
                          options.reset};
  if (options.json) {
    for (const EstimateResult& r : results) out << ResultJson(r, notes) << '\n';
  } else {
    out << (results.size() == 1 ? ResultTable(result, notes) : FormsTable(results, notes));
    const CellTiming* timing = liberty != nullptr && liberty->timing ? &*liberty->timing : nullptr;
    for (size_t k = 0; structure && k < results.size(); ++k) {
      if (!results[k].estimated()) continue;
      out << '\n'
          << StructureText(MakeStructureReportWithBuilt(results[k].trace, timing, options.reset));
    }
  }
  const int status = Finish(out, err);
  return refusal && status == 0 ? Fail(err, *refusal) : status;
}

void PrintSweepJson(const std::vector<SweepRow>& sweep, FilterForm form,
                    const LibraryFigures* liberty, std::ostream& out) {
  for (const SweepRow& row : sweep) {
    if (row.result) {
      const ResultNotes notes{
          std::nullopt, row.scale, row.bits, false, row.response ? &*row.response : nullptr,
          liberty};
      out << ResultJson(*row.result, notes) << '\n';
    } else {
      out << SweepErrorJson(row.bits, form, row.fault) << '\n';
    }
  }
}

/// One sweep per form; with both forms the tables follow each other under the form's name and
/// the plot draws both.
int SweepOnce(const CliOptions& options, const std::vector<FilterForm>& forms,
              const BlockChoice& block, const Pipelining& pipelining, const OutputChoice& output,
              const CoefSource& source, const LibraryFigures* liberty, std::istream& in,
              std::ostream& out, std::ostream& err) {
  const std::optional<BitsRange> range = ReadBitsRange(*options.sweep_bits);
  if (!range) {
    return Fail(err, "--sweep-bits: " + Quote(*options.sweep_bits) + " is not A:B with " +
                         std::to_string(kMinBits) + " <= A <= B <= " + std::to_string(kMaxBits));
  }
  if (std::optional<Error> fault = OutputPathsFault(options)) return Fail(err, OptionLine(*fault));
  if (options.plot) {
    if (std::optional<std::string> fault = PlotNameFault(*options.plot)) {
      return Fail(err, "--plot: " + Escape(*options.plot) + ": " + *fault);
    }
  }
  const Expected<ResponseBands> bands = ResponseBandsOf(options);
  if (!bands) return Fail(err, OptionLine(bands.error()));
  Expected<CoefItems> items = LoadCoefItems(source, in);
  if (!items) return Fail(err, FaultLine(items.error()));
  PrintNotes(err, items.value().notes);
  std::vector<std::vector<SweepRow>> sweeps;
  for (const FilterForm form : forms) {
    sweeps.push_back(
        Sweep(items.value(), options.texts, *range, *bands, form, block, pipelining, output));
  }
  const std::vector<SweepRow>& sweep = sweeps.front();
  if (FirstEstimated(sweep) == nullptr) {
    const SweepRow& first = sweep.front();
    return Fail(err, "--sweep-bits: at " + std::to_string(first.bits) + " bits: " + first.fault);
  }
  if (options.plot) {
    const std::vector<SweepRow>* second = sweeps.size() > 1 ? &sweeps.back() : nullptr;
    if (std::optional<std::string> error =
            PlotSweep(sweep, *options.plot, FilterName(options), second)) {
      return Fail(err, "--plot: " + Escape(*options.plot) + ": " + *error);
    }
  }
  const CellTiming* timing = liberty != nullptr && liberty->timing ? &*liberty->timing : nullptr;
  for (size_t k = 0; k < sweeps.size(); ++k) {
    if (options.json) {
      PrintSweepJson(sweeps[k], forms[k], liberty, out);
      continue;
    }
    if (sweeps.size() > 1) out << (k > 0 ? "\n" : "") << FormName(forms[k]) << " form\n";
    out << SweepTable(sweeps[k], timing);
  }
  return Finish(out, err);
}

/// The command line's texts become every line's defaults; a coefficient file is read once.
int BatchOnce(const CliOptions& options, const std::vector<FilterForm>& forms,
              const CoefSource& source, bool range_given, bool decim_given,
              const LibraryFigures* liberty, std::istream& in, std::ostream& out,
              std::ostream& err) {
  if (forms.size() > 1) {
    return Fail(err, "--batch: --form " + options.form + " cannot be combined with it");
  }
  BatchDefaults defaults{options.texts, source};
  defaults.form = forms.front();
  defaults.block = options.block;
  defaults.pipeline = options.pipeline;
  defaults.output = options.output;
  defaults.liberty = liberty;
  defaults.files.folder = options.batch_files;
  defaults.range_given = range_given;
  defaults.decim_given = decim_given;
  if (source.file) {
    if (*source.file == "-") return Fail(err, "--coefs-file: standard input holds the batch");
    Expected<CoefItems> items = LoadCoefItems(source, in);
    if (!items) return Fail(err, FaultLine(items.error()));
    PrintNotes(err, items.value().notes);
    defaults.texts[static_cast<size_t>(Field::kCoefs)] = ItemsText(items.value());
    defaults.coefs.file.reset();
  }
  if (!RunBatch(in, out, err, defaults)) return Fail(err, kWriteError);
  return 0;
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
  app.formatter(std::make_shared<HelpFormatter>());
  app.set_version_flag("--version", "ventaric-cli " VENTARIC_VERSION);
  CliOptions options;
  AddOptions(app, options);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return Finish(out, err);
  } catch (const CLI::CallForVersion& version) {
    out << version.what() << '\n';
    return Finish(out, err);
  } catch (const CLI::ParseError& e) {
    return Fail(err, OneLine(e.what()));
  }
  const std::optional<std::vector<FilterForm>> forms = ReadForms(options.form);
  if (!forms) {
    return Fail(err, "--form: " + Quote(options.form) + " is not " + std::string(kFormChoices));
  }
  const Expected<BlockChoice> block = ReadBlockChoice(options.block);
  if (!block) return Fail(err, OptionLine(block.error()));
  if (const char* option = BlockOptionWithoutBlock(options.block, *forms);
      option != nullptr && !options.batch) {
    return Fail(err, std::string(option) + ": the " + FormName(forms->front()) +
                         " form has no multiplier block");
  }
  Expected<Quantization> q = ReadQuantization(options.quantize, options.scale);
  if (!q) return Fail(err, OptionLine(q.error()));
  // An interpolator decimates by 1 unless --decim says otherwise, which it then refuses.
  if (options.output.interp && app.count(OptionName(Field::kDecim)) == 0) {
    options.texts[static_cast<size_t>(Field::kDecim)] = "1";
  }
  const Expected<std::optional<LibraryFigures>> liberty = ApplyLiberty(app, options);
  if (!liberty) return Fail(err, OptionLine(liberty.error()));
  const std::optional<LibraryFigures>& figures = *liberty;
  const LibraryFigures* library = figures ? &*figures : nullptr;
  if (options.meet) {
    // The search tries every form unless --form names some.
    const std::vector<FilterForm> tried =
        app.count("--form") > 0 ? *forms : std::vector<FilterForm>{};
    return MeetOnce(
        options, tried,
        {options.texts[static_cast<size_t>(Field::kCoefs)], options.coefs_file, q.value()}, library,
        in, out, err);
  }
  const CellTiming* timing = library != nullptr && library->timing ? &*library->timing : nullptr;
  const Expected<Pipelining> pipelining = ReadPipelining(options.pipeline, timing);
  if (!pipelining) return Fail(err, OptionLine(pipelining.error()));
  const Expected<OutputChoice> output = ReadOutputChoice(options.output);
  if (!output) return Fail(err, OptionLine(output.error()));
  const CoefSource source{options.texts[static_cast<size_t>(Field::kCoefs)], options.coefs_file,
                          q.value()};
  if (options.batch) {
    const std::string conflict = ConflictWithBatch(app);
    if (!conflict.empty()) return Fail(err, "--batch: " + conflict + " cannot be combined with it");
    const bool range_given =
        app.count(OptionName(Field::kMin)) > 0 || app.count(OptionName(Field::kMax)) > 0;
    const bool decim_given = app.count(OptionName(Field::kDecim)) > 0;
    return BatchOnce(options, *forms, source, range_given, decim_given, library, in, out, err);
  }
  if (options.plot && !options.sweep_bits) return Fail(err, "--plot: needs --sweep-bits or --meet");
  if (options.sweep_bits) {
    const char* conflict = options.structure      ? "--structure"
                           : options.dot_file     ? "--dot"
                           : options.verilog_file ? "--verilog"
                                                  : nullptr;
    if (conflict != nullptr) {
      return Fail(err, std::string("--sweep-bits: ") + conflict + " cannot be combined with it");
    }
    return SweepOnce(options, *forms, *block, *pipelining, *output, source, library, in, out, err);
  }
  if (forms->size() > 1 && (options.verilog_file || options.dot_file)) {
    return Fail(err, "--form " + options.form + ": " +
                         (options.verilog_file ? "--verilog" : "--dot") + " takes one form");
  }
  return EstimateOnce(options, *forms, *block, *pipelining, *output, source, library, in, out, err);
}

}  // namespace ventaric
