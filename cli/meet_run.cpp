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
#include "cli/response_request.h"
#include "estimate/critical_path.h"
#include "estimate/form_table.h"
#include "files/output_file.h"
#include "model/quoted_text.h"
#include "netlist/build_netlist.h"
#include "plot/meet_plot.h"
#include "plot/picture_file.h"
#include "study/meet_request.h"
#include "study/pipeline_request.h"
#include "study/response_reference.h"

namespace ventaric {
namespace {

constexpr int kErrorStatus = 2;

int Fail(std::ostream& err, const std::string& message) {
  err << "ventaric-cli: " << message << '\n';
  return kErrorStatus;
}

std::string Fixed(double value, int decimals) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string BlockName(const MeetCandidate& c) { return c.block ? BlockMethodName(*c.block) : "-"; }

std::string FmaxText(const MeetCandidate& c) { return c.fmax_hz ? MegahertzText(*c.fmax_hz) : "-"; }

std::string CoefsText(const std::vector<int64_t>& coefs) {
  std::string text;
  for (const int64_t c : coefs) text += (text.empty() ? "" : ",") + std::to_string(c);
  return text;
}

/// A progress line on a terminal, once the search has run for a second.
MeetControl ProgressOn(std::ostream& err, bool& shown) {
  MeetControl control;
  if (&err != &std::cerr || isatty(STDERR_FILENO) == 0) return control;
  const auto start = std::chrono::steady_clock::now();
  control.progress = [&err, &shown, start](size_t done, size_t total) {
    if (std::chrono::steady_clock::now() - start < std::chrono::seconds(1)) return;
    err << "\rsearching: " << done << " of " << total << " tasks" << std::flush;
    shown = true;
  };
  return control;
}

void PrintTable(const MeetOutcome& outcome, std::ostream& out) {
  out << "  bits  scale         digits  form        block   latency  area (sqmm)  power (uW)  "
         "fmax (MHz)\n";
  char line[256];
  for (size_t k = 0; k < outcome.candidates.size(); ++k) {
    const MeetCandidate& c = outcome.candidates[k];
    const char mark = outcome.chosen == k ? '>' : c.pareto ? '*' : ' ';
    std::snprintf(line, sizeof line, "%c %4d  %-12s  %6lld  %-10s  %-6s  %7d  %-11s  %-10s  %s\n",
                  mark, c.bits, Fixed(c.scale, 3).c_str(), static_cast<long long>(c.digits),
                  FormName(c.form), BlockName(c).c_str(), c.result.trace.graph.latency,
                  c.result.area.c_str(), c.result.power.c_str(), FmaxText(c).c_str());
    out << line;
  }
  out << "* the Pareto set on area, power and fmax; > the chosen design\n";
}

void PrintChosen(const MeetOutcome& outcome, const MeetSpec& spec, std::ostream& out) {
  const MeetCandidate& c = outcome.candidates[*outcome.chosen];
  out << "\nsmallest word length that meets: " << *outcome.smallest_bits << " bits\n";
  out << "chosen: " << c.bits << " bits, scale " << Fixed(c.scale, 6)
      << (c.full_scale ? " (full scale)" : "") << ", " << c.digits << " nonzero digits, "
      << FormName(c.form) << " form" << (c.block ? std::string(", block ") + BlockName(c) : "")
      << ", latency " << c.result.trace.graph.latency << ", area " << c.result.area
      << " sqmm, power " << c.result.power << " uW"
      << (c.fmax_hz ? ", fmax " + FmaxText(c) + " MHz" : "") << '\n';
  out << "coefficients: " << CoefsText(c.result.trace.params.coefs) << '\n';
  for (const RequirementMargin& m : c.margins) out << "  " << MarginText(m, spec) << '\n';
}

nlohmann::json MarginJson(const RequirementMargin& m) {
  nlohmann::json j = {{"band", m.stopband ? "stopband" : "passband"},
                      {"index", m.index + 1},
                      {"reached_db", m.reached_db},
                      {"required_db", m.required_db},
                      {"margin_db", m.margin_db}};
  if (m.reference_db) j["reference_db"] = *m.reference_db;
  return j;
}

nlohmann::json CandidateJson(const MeetCandidate& c) {
  nlohmann::json margins = nlohmann::json::array();
  for (const RequirementMargin& m : c.margins) margins.push_back(MarginJson(m));
  nlohmann::json j = {{"bits", c.bits},
                      {"scale", c.scale},
                      {"full_scale", c.full_scale},
                      {"digits", c.digits},
                      {"form", FormName(c.form)},
                      {"block", c.block ? nlohmann::json(BlockName(c)) : nlohmann::json()},
                      {"latency", c.result.trace.graph.latency},
                      {"area_sqmm", c.result.area_sqmm},
                      {"power_uw", c.result.power_uw},
                      {"pareto", c.pareto},
                      {"coefs", c.result.trace.params.coefs},
                      {"margins", margins}};
  j["fmax_mhz"] = c.fmax_hz ? nlohmann::json(*c.fmax_hz * 1e-6) : nlohmann::json();
  return j;
}

nlohmann::json OutcomeJson(const MeetOutcome& outcome) {
  nlohmann::json candidates = nlohmann::json::array();
  for (const MeetCandidate& c : outcome.candidates) candidates.push_back(CandidateJson(c));
  nlohmann::json word_lengths = nlohmann::json::array();
  for (const WordLengthDigits& w : outcome.word_lengths) {
    word_lengths.push_back({{"bits", w.bits},
                            {"full_scale_digits", w.full_scale_digits},
                            {"full_scale_meets", w.full_scale_meets},
                            {"best_digits", w.best ? nlohmann::json(w.best->digits) : nullptr},
                            {"best_scale", w.best ? nlohmann::json(w.best->scale) : nullptr}});
  }
  nlohmann::json reference = nlohmann::json::array();
  for (const RequirementMargin& m : outcome.reference) reference.push_back(MarginJson(m));
  return {{"smallest_bits", *outcome.smallest_bits},
          {"chosen", outcome.chosen ? nlohmann::json(*outcome.chosen) : nullptr},
          {"word_lengths", word_lengths},
          {"reference", reference},
          {"candidates", candidates}};
}

/// What fails when nothing meets, with what the real-valued filter reaches.
std::string FailureLine(const MeetOutcome& outcome, const MeetSpec& spec) {
  if (!outcome.failure) return "--meet: no design meets the specification";
  std::string line = "--meet: nothing meets the specification: at " +
                     std::to_string(outcome.failure_bits) + " bits, " +
                     MarginText(*outcome.failure, spec);
  const RequirementMargin& real =
      outcome.reference[outcome.failure->stopband ? outcome.failure->index
                                                  : spec.stopbands.size() + outcome.failure->index];
  return line + "; the real-valued filter reaches " + Fixed(real.reached_db, 2) + " dB";
}

std::optional<std::string> WriteVerilog(const CliOptions& options, const MeetCandidate& c,
                                        const LibraryFigures* liberty) {
  Expected<Netlist> built =
      TryBuildNetlist(c.result.trace, NetlistOptions{options.register_output});
  if (!built) return "--verilog: " + built.error().message;
  OutputFiles files;
  const std::optional<Netlist> netlist = std::move(built).value();
  if (std::optional<std::string> fault =
          AddEstimateFiles(files, options, c.result.trace, netlist, liberty)) {
    return fault;
  }
  return files.Commit();
}

/// The request of the options: the real taps, the other fields, the requirements and the clock.
Expected<MeetRequest> RequestOf(const CliOptions& options, const CoefSource& source,
                                const LibraryFigures* liberty, std::istream& in) {
  const Expected<ResponseBands> bands = ResponseBandsOf(options);
  if (!bands) return bands.error();
  Expected<MeetSpec> spec = ReadMeetSpec(*bands, options.meet_texts);
  if (!spec) return std::move(spec).error();
  const Expected<MeetObjective> objective = ReadObjective(options.meet_texts.minimise);
  if (!objective) return objective.error();
  Expected<CoefItems> items = LoadCoefItems(source, in);
  if (!items) return std::move(items).error();
  Expected<InputValues> values = ReadValues(options.texts, {1});
  if (!values) return std::move(values).error();
  MeetRequest request;
  request.taps = ReferenceTaps(items.value());
  request.values = std::move(values).value();
  request.spec = std::move(spec).value();
  request.minimise = *objective;
  if (liberty != nullptr) request.timing = liberty->timing;
  if (options.pipeline.clock) {
    const Expected<double> clock = ReadClockHz(*options.pipeline.clock);
    if (!clock) return clock.error();
    if (!request.timing) return Error{"clock", std::nullopt, "needs --liberty: a library's delays"};
    request.clock_hz = *clock;
  }
  return request;
}

}  // namespace

int MeetOnce(const CliOptions& options, const CoefSource& source, const LibraryFigures* liberty,
             std::istream& in, std::ostream& out, std::ostream& err) {
  if (options.plot) {
    if (std::optional<std::string> fault = PlotNameFault(*options.plot)) {
      return Fail(err, "--plot: " + Escape(*options.plot) + ": " + *fault);
    }
  }
  const Expected<MeetRequest> request = RequestOf(options, source, liberty, in);
  if (!request) return Fail(err, "--" + request.error().place + ": " + request.error().message);
  bool shown = false;
  const MeetOutcome outcome = Meet(*request, ProgressOn(err, shown));
  if (shown) err << '\n';
  if (!outcome.chosen) return Fail(err, FailureLine(outcome, request->spec));
  const MeetCandidate& chosen = outcome.candidates[*outcome.chosen];
  if (options.verilog_file) {
    if (std::optional<std::string> fault = WriteVerilog(options, chosen, liberty))
      return Fail(err, *fault);
  }
  if (options.plot) {
    if (std::optional<std::string> fault = PlotMeet(outcome, *options.plot, FilterName(options))) {
      return Fail(err, "--plot: " + Escape(*options.plot) + ": " + *fault);
    }
  }
  if (options.json) {
    out << OutcomeJson(outcome).dump() << '\n';
  } else {
    PrintTable(outcome, out);
    PrintChosen(outcome, request->spec, out);
  }
  out.flush();
  return out ? 0 : Fail(err, "cannot write to standard output");
}

}  // namespace ventaric
