/*
 * Carries out one search run from the parsed options to the exit status. The options, the
 * coefficient source and the optional library figures become a request, the search turns it into
 * an outcome, and the chosen candidate feeds the netlist, the plot and the report. A fault at any
 * stage ends the run through Fail, with one message and status 2. Files are written before the
 * report, so a file that cannot be written leaves standard output empty.
 */
#include "cli/meet_run.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "block/block_methods.h"
#include "cli/estimate_files.h"
#include "cli/meet_output.h"
#include "cli/response_request.h"
#include "estimate/critical_path.h"
#include "estimate/form_table.h"
#include "files/output_file.h"
#include "model/quoted_text.h"
#include "netlist/build_netlist.h"
#include "plot/meet_plot.h"
#include "plot/picture_file.h"
#include "study/meet_request.h"
#include "study/output_request.h"
#include "study/pipeline_request.h"
#include "study/response_reference.h"

namespace ventaric {
namespace {

constexpr int kErrorStatus = 2;

// Returns the status so that a caller can report and leave in one statement.
int Fail(std::ostream& err, const std::string& message) {
  err << "ventaric-cli: " << message << '\n';
  return kErrorStatus;
}

std::string Fixed(double value, int decimals) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

/// Area or power to six significant digits, without the binary fractions' trailing noise.
std::string Figure(double value) {
  char text[48];
  // 0.30000000000000004 prints as 0.3, and 1234567 as 1.23457e+06.
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

std::string BlockName(const MeetCandidate& c) { return c.block ? BlockMethodName(*c.block) : "-"; }

std::string FmaxText(const MeetCandidate& c) { return c.fmax_hz ? MegahertzText(*c.fmax_hz) : "-"; }

std::string CoefsText(const std::vector<int64_t>& coefs) {
  std::string text;
  // The comma goes before each value but the first, so 3, -5, 3 gives "3,-5,3" and an empty list
  // gives an empty text.
  for (const int64_t c : coefs) text += (text.empty() ? "" : ",") + std::to_string(c);
  return text;
}

/// A progress line on a terminal, once the search has run for a second.
MeetControl ProgressOn(std::ostream& err, bool& shown) {
  MeetControl control;
  // A control without a callback keeps redirected output and other streams free of carriage
  // returns.
  if (&err != &std::cerr || isatty(STDERR_FILENO) == 0) return control;
  const auto start = std::chrono::steady_clock::now();
  // The callback holds references to the stream and the flag, so both must live until the search
  // returns. MeetOnce keeps the flag as a local beside the call.
  control.progress = [&err, &shown, start](size_t done, size_t total) {
    if (std::chrono::steady_clock::now() - start < std::chrono::seconds(1)) return;
    // The carriage return lets each report overwrite the last one. No newline follows, which is
    // why the flag tells the caller to end the line.
    err << "\rsearching: " << done << " of " << total << " tasks" << std::flush;
    shown = true;
  };
  return control;
}

void PrintTable(const MeetOutcome& outcome, std::ostream& out) {
  out << "  bits  scale         digits  form                  block   latency  area (sqmm)  "
         "power (uW)  "
         "fmax (MHz)\n";
  char line[256];
  for (size_t k = 0; k < outcome.candidates.size(); ++k) {
    const MeetCandidate& c = outcome.candidates[k];
    // An empty optional equals no index, so without a chosen design no row gets ">". The chosen
    // row shows ">" even when it is also in the Pareto set.
    const char mark = outcome.chosen == k ? '>' : c.pareto ? '*' : ' ';
    // The temporary strings behind c_str() live until the end of this statement, so the pointers
    // hold for the whole call. The cast matches %lld whatever type int64_t is on the platform.
    std::snprintf(line, sizeof line, "%c %4d  %-12s  %6lld  %-20s  %-6s  %7d  %-11s  %-10s  %s\n",
                  mark, c.bits, Fixed(c.scale, 3).c_str(), static_cast<long long>(c.digits),
                  FormName(c.form), BlockName(c).c_str(), c.result.trace.graph.latency,
                  Figure(c.result.area_sqmm).c_str(), Figure(c.result.power_uw).c_str(),
                  FmaxText(c).c_str());
    out << line;
  }
  out << "* the Pareto set on area, power and fmax; > the chosen design\n";
}

void PrintChosen(const MeetOutcome& outcome, const ResponseGoals& goals, std::ostream& out) {
  // Both chosen and smallest_bits are dereferenced unchecked; MeetOnce calls this after it has
  // tested chosen.
  const MeetCandidate& c = outcome.candidates[*outcome.chosen];
  out << "\nsmallest word length that meets: " << *outcome.smallest_bits << " bits\n";
  // The scale has six decimals here against three in the table, so this is the line to copy it
  // from.
  out << "chosen: " << c.bits << " bits, scale " << Fixed(c.scale, 6)
      << (c.full_scale ? " (full scale)" : "") << ", " << c.digits << " nonzero digits, "
      << FormName(c.form) << " form" << (c.block ? std::string(", block ") + BlockName(c) : "")
      << ", latency " << c.result.trace.graph.latency << ", area " << Figure(c.result.area_sqmm)
      << " sqmm, power " << Figure(c.result.power_uw) << " uW"
      << (c.fmax_hz ? ", fmax " + FmaxText(c) + " MHz" : "") << '\n';
  out << "coefficients: " << CoefsText(c.result.trace.params.coefs) << '\n';
  for (const RequirementMargin& m : c.margins) out << "  " << MarginText(m, goals) << '\n';
}

std::optional<std::string> WriteVerilog(const CliOptions& options, const MeetCandidate& c,
                                        const LibraryFigures* liberty) {
  // The netlist is built from the trace the search already holds for this candidate, so the file
  // matches the reported figures.
  Expected<Netlist> built =
      TryBuildNetlist(c.result.trace, NetlistOptions{options.register_output});
  if (!built) return "--verilog: " + built.error().message;
  OutputFiles files;
  const std::optional<Netlist> netlist = std::move(built).value();
  // The files are gathered first and committed together at the end; a fault here returns before
  // Commit is reached. An empty result means success.
  if (std::optional<std::string> fault =
          AddEstimateFiles(files, options, c.result.trace, netlist, liberty)) {
    return fault;
  }
  return files.Commit();
}

/// The request of the options: the real taps, the other fields, the requirements and the clock.
Expected<MeetRequest> RequestOf(const CliOptions& options, const CoefSource& source,
                                const LibraryFigures* liberty, std::istream& in) {
  // The bands are read first, so when several options are at fault a band is the one reported.
  Expected<ResponseBands> bands = ResponseBandsOf(options);
  if (!bands) return std::move(bands).error();
  MeetInputs inputs{
      options.texts,          source,      std::move(bands).value(), options.meet_texts,
      options.pipeline.clock, std::nullopt};
  // Without a library the timing stays empty.
  if (liberty != nullptr) inputs.timing = liberty->timing;
  const Expected<OutputChoice> output = ReadOutputChoice(options.output);
  if (!output) return output.error();
  // Of the output options, the interpolation factor alone enters the request, though a fault in
  // reading them ends the run.
  inputs.interp = output.value().interp;
  return ReadMeetRequest(inputs, in);
}

}  // namespace

int MeetOnce(const CliOptions& options, const std::vector<FilterForm>& forms,
             const CoefSource& source, const LibraryFigures* liberty, std::istream& in,
             std::ostream& out, std::ostream& err) {
  // The name is checked before the search, so an unusable one is reported at once and not after a
  // long run.
  if (options.plot) {
    if (std::optional<std::string> fault = PlotNameFault(*options.plot)) {
      return Fail(err, "--plot: " + Escape(*options.plot) + ": " + *fault);
    }
  }
  Expected<MeetRequest> request = RequestOf(options, source, liberty, in);
  if (!request) return Fail(err, "--" + request.error().place + ": " + request.error().message);
  // Set after reading, because ReadMeetRequest is not given the forms.
  request->forms = forms;
  bool shown = false;
  const MeetOutcome outcome = Meet(*request, ProgressOn(err, shown));
  // Ends the progress line, so that an error message or the shell prompt starts on a fresh one.
  if (shown) err << '\n';
  // This return guards the dereference below and those in OutcomeJson and PrintChosen.
  if (!outcome.chosen) return Fail(err, "--meet: " + FailureLine(outcome, request->goals));
  const MeetCandidate& chosen = outcome.candidates[*outcome.chosen];
  if (options.verilog_file) {
    if (std::optional<std::string> fault = WriteVerilog(options, chosen, liberty))
      return Fail(err, *fault);
  }
  // The plot comes after the netlist: if drawing fails, a netlist already committed stays on disk.
  if (options.plot) {
    if (std::optional<std::string> fault = PlotMeet(outcome, *options.plot, FilterName(options))) {
      return Fail(err, "--plot: " + Escape(*options.plot) + ": " + *fault);
    }
  }
  if (options.json) {
    out << OutcomeJson(outcome).dump() << '\n';
  } else {
    PrintTable(outcome, out);
    PrintChosen(outcome, request->goals, out);
  }
  // Buffered output may fail only when it is flushed. Testing the stream before this could return
  // 0 for a report that never reached a full disk.
  out.flush();
  return out ? 0 : Fail(err, "cannot write to standard output");
}

}  // namespace ventaric
