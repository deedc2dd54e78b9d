/*
 * Declares the command line on a CLI11 app and binds each option to a member of CliOptions, which
 * parsing then fills. Values are kept as text, apart from the flags, and are read as numbers
 * elsewhere. The order of declaration matters: an option that excludes or needs another takes a
 * pointer to it, so AddOptions declares the coefficients, --sweep-bits, --verilog and --batch
 * before the groups that refer to them. ConflictWithBatch queries the same app once it has parsed.
 */
#include "cli/options.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "syntax/read_inputs.h"

namespace ventaric {
namespace {

// Shared by the descriptions of the integer fields, so they state one notation.
constexpr std::string_view kHexHint = "$ or 0x for hexadecimal";

// "INV area in squm per cell" and the like, from the field's key.
std::string CellDescription(Field field, const std::string& real) {
  const std::string_view key = InfoOf(field).key;  // e.g. "inv_area"
  // The part before the underscore is the cell kind: "inv_area" gives "inv", then "INV". The key
  // must therefore start with the kind.
  std::string kind(key.substr(0, key.find('_')));
  std::transform(kind.begin(), kind.end(), kind.begin(),
                 [](char c) { return static_cast<char>(c - 'a' + 'A'); });
  // Any key that does not end in "area" is described as a power figure, so this function suits the
  // eight cell fields and no others.
  const bool area = key.ends_with("area");
  return kind + (area ? " area in squm per cell" : " power in uW per MHz per cell") + real;
}

// One case per field, so that the compiler reports a field without a description.
std::string Description(Field field) {
  const std::string integer = " (integer; " + std::string(kHexHint) + ")";
  const std::string real = " (real; \".\" or \",\" as decimal point, optional exponent)";
  // There is no default label, since one would silence the compiler's report of a missing case.
  switch (field) {
    case Field::kCoefs:
      return "coefficients: integers separated by \",\" or \";\" (" + std::string(kHexHint) +
             "; real values with --quantize or --scale)\na,b,c* or *c,b,a = a,b,c,b,a\n"
             "a,b,c,* or *,c,b,a = a,b,c,c,b,a";
    case Field::kMin:
      return "input range, one bound" + integer;
    case Field::kMax:
      return "input range, other bound" + integer;
    case Field::kAdd:
      return "additive term of the output" + integer;
    case Field::kGain:
      return "DC gain factor" + real;
    case Field::kFs:
      return "input sample rate in MHz" + real;
    case Field::kDecim:
      return "decimation factor 1:n (positive integer; " + std::string(kHexHint) + ")";
    case Field::kAreaRatio:
      return "area overhead ratio: overhead for place and route (e.g. routing channel)" + real;
    case Field::kPowerRatio:
      return "power overhead ratio: overhead for capacitive load of nets, clock tree etc." + real;
    // The eight cell fields share one branch, as their texts differ just in kind and quantity, and
    // both can be taken from the key.
    case Field::kInvArea:
    case Field::kHaArea:
    case Field::kFaArea:
    case Field::kFfArea:
    case Field::kInvPower:
    case Field::kHaPower:
    case Field::kFaPower:
    case Field::kFfPower:
      return CellDescription(field, real);
  }
  // Reached by a value outside the enumerators; without it the function could end without
  // returning a string.
  return {};
}

/// An option whose text is kept only when it is given.
CLI::Option* AddText(CLI::App& app, const std::string& name, std::optional<std::string>& target,
                     const std::string& description) {
  // The callback runs when the option is given, so an empty optional means "not given", which a
  // plain string could not tell from an empty text. It holds a reference, so the target must still
  // exist when the app parses.
  return app.add_option_function<std::string>(
      name, [&target](const std::string& text) { target = text; }, description);
}

/// Gives the --sweep-bits option.
CLI::Option* AddCoefsOptions(CLI::App& app, CliOptions& options, CLI::Option* coefs) {
  // Excluding coefs concerns the option being given on the command line: its default text does not
  // clash with a file.
  AddText(app, "--coefs-file", options.coefs_file,
          "read the coefficients from FILE (\"-\": standard input): values separated by "
          "commas, semicolons, blanks or line breaks; \"#\", \"//\" and \"%\" comments; a "
          "bracketed list as Python, numpy or MATLAB print it; a CSV header; an index column; "
          "or a .coe file (radix 10, 16 or 2, coefficient_width)")
      ->type_name("FILE")
      ->excludes(coefs);
  // With BITS 8 the largest magnitude becomes 2^7-1 = 127. The pointer is kept because --scale and
  // --sweep-bits exclude this option.
  CLI::Option* quantize =
      AddText(app, "--quantize", options.quantize,
              "scale real coefficients so that the largest magnitude becomes 2^(BITS-1)-1, "
              "and round to integers (BITS 2 to 53)")
          ->type_name("BITS");
  CLI::Option* scale = AddText(app, "--scale", options.scale,
                               "multiply real coefficients by S and round to integers")
                           ->type_name("S")
                           ->excludes(quantize);
  // With the exclusion between --scale and --quantize, these two make the three options pairwise
  // exclusive: each sets the scaling in its own way. CLI11 applies an exclusion in both
  // directions, so one declaration per pair is enough.
  CLI::Option* sweep =
      AddText(app, "--sweep-bits", options.sweep_bits,
              "estimate the real coefficients quantized to every word length from A to B and "
              "print a table of bits, cells, area and power (with --stopband or --passband, "
              "also their figures)")
          ->type_name("A:B")
          ->excludes(quantize)
          ->excludes(scale);
  // The option goes with --sweep-bits or with --meet. CLI11's needs() on both would demand both at
  // once, so no dependency is declared.
  AddText(app, "--plot", options.plot,
          "with --sweep-bits, draw area and power (with bands, also the attenuation and the "
          "ripple) against the word length into FILE.svg or FILE.png; with --meet, area against "
          "fmax (against power without --liberty) of the designs that meet, the Pareto set marked")
      ->type_name("FILE");
  // Handed back so that --response can exclude it.
  return sweep;
}

void AddNetlistOptions(CLI::App& app, CliOptions& options, CLI::Option* verilog) {
  // The three options here depend on --verilog, so giving one without it is a parse error. The
  // dependency runs one way: --verilog works alone.
  AddText(app, "--module", options.module,
          "with --verilog, name the filter module NAME (default fir) and the cell modules "
          "NAME_INV, NAME_HA, NAME_FA, NAME_FF (default INV, HA, FA, FF)")
      ->type_name("NAME")
      ->needs(verilog);
  app.add_flag("--reset", options.reset,
               "with --verilog, add an input rst that clears every register at a clock edge")
      ->needs(verilog);
  // This flag also reaches the netlist that --meet writes for its chosen design, through
  // WriteVerilog.
  app.add_flag("--register-output", options.register_output,
               "with --verilog, put a register clocked every cycle on y, so that no path from "
               "x to y is combinational (y comes one cycle later)")
      ->needs(verilog);
}

void AddResponseOptions(CLI::App& app, CliOptions& options, CLI::Option* sweep) {
  // A vector option in CLI11 would otherwise take all the values that follow it. With
  // allow_extra_args(false) each occurrence takes one, and take_all keeps each occurrence in
  // order: "--stopband 1:2 --stopband 3:4" gives two entries.
  app.add_option("--stopband", options.stopbands,
                 "measure the stopband attenuation from F1 to F2 MHz (0 <= F1 < F2 <= fs/2): how "
                 "far the largest response in the band lies below the largest over all "
                 "frequencies, in dB; may be given more than once")
      ->type_name("F1:F2")
      ->allow_extra_args(false)
      ->take_all();
  // The same settings as for --stopband, so both kinds of band are repeated in the same way.
  app.add_option("--passband", options.passbands,
                 "measure the passband ripple from F1 to F2 MHz: the largest over the smallest "
                 "response in the band, in dB; may be given more than once")
      ->type_name("F1:F2")
      ->allow_extra_args(false)
      ->take_all();
  // Excludes the sweep, which estimates many word lengths, whereas this picture shows one integer
  // filter.
  AddText(app, "--response", options.response,
          "draw the magnitude response in dB against frequency in MHz into FILE.svg or "
          "FILE.png: the integer filter, the real-valued one when quantized, the bands shaded")
      ->type_name("FILE")
      ->excludes(sweep);
}

void AddLibertyOptions(CLI::App& app, CliOptions& options) {
  // The pointer is kept for the two options below, which mean nothing without a library and are
  // refused without one.
  CLI::Option* liberty =
      AddText(app, "--liberty", options.liberty,
              "take the eight cell figures from the Liberty library FILE, or from osu018, "
              "osu035, osu050 (Debian's qflow-tech-osu* packages): the smallest inverter, half "
              "adder, full adder and rising-edge D flip-flop; a cell option given too wins")
          ->type_name("FILE");
  AddText(app, "--liberty-cells", options.liberty_cells,
          "with --liberty, use these cells for INV, HA, FA and FF (an empty name: the library's "
          "choice)")
      ->type_name("INV,HA,FA,FF")
      ->needs(liberty);
  AddText(app, "--activity", options.activity,
          "with --liberty, transitions per data pin and clock cycle (default 0.5)")
      ->type_name("A")
      ->needs(liberty);
}

/// Gives the options of the transposed form's multiplier block.
void AddBlockOptions(CLI::App& app, CliOptions& options) {
  // The options of this group carry no needs() or excludes(), so the parser accepts any mix of
  // them and just stores the texts. The conditions in the descriptions are not checked at this
  // point.
  AddText(app, "--block", options.block.method,
          "the transposed form's multiplier block: depth (fewest adders at the minimal adder "
          "depth, the default), cse (shared subexpressions of the signed digits), adders "
          "(fewest adders at any depth), cells (fewest counted half and full adders, then "
          "inverters, among the blocks of the other heuristics) or exact (the proven "
          "minimum adder count, searched within --block-time)")
      ->type_name("NAME");
  AddText(app, "--block-depth", options.block.depth,
          "with --block adders, cells or exact: the deepest adder the block may have")
      ->type_name("N");
  AddText(app, "--block-time", options.block.time,
          "with --block exact: how long the search may run, in seconds (default 60)")
      ->type_name("S");
  AddText(app, "--block-graph", options.block.graph_file,
          "take the transposed form's multiplier block from FILE, an adder graph text as "
          "pipelined adder-graph optimisers write it ({{'A',[3],1,[1],0,1,[1],0,0},...}); "
          "--structure --json writes the block back in it")
      ->type_name("FILE");
}

/// Gives the options that pipeline a form.
void AddPipelineOptions(CLI::App& app, CliOptions& options) {
  // A number and the word "auto" arrive in the same text, so telling them apart is left to the
  // reader of PipelineTexts.
  AddText(app, "--pipeline", options.pipeline.depth,
          "pipeline the form: N puts a register stage after every N adder levels (and after "
          "the transposed form's multiplier block); auto puts the fewest registers that meet "
          "--clock with the --liberty library's delays")
      ->type_name("N|auto");
  // Search runs use this text as well: RequestOf passes it to the request as the clock, whether or
  // not --pipeline is given.
  AddText(app, "--clock", options.pipeline.clock, "with --pipeline auto: the clock to meet, in MHz")
      ->type_name("MHZ");
}

/// Gives the options of the search for the cheapest design that meets its requirements.
void AddMeetOptions(CLI::App& app, CliOptions& options) {
  // A flag of its own, because the bands also serve plain estimates; it is what turns them into
  // requirements.
  app.add_flag("--meet", options.meet,
               "search word lengths, scales near full scale, forms, block methods and (with "
               "--clock and --liberty) pipelining for the cheapest design whose response meets "
               "every --stopband's --min-attenuation and every --passband's --max-ripple; print "
               "the designs that meet, the Pareto set on area, power and fmax, and the chosen one");
  // Limits and bands are matched by position, so the order must survive parsing. take_all keeps
  // it: the second --min-attenuation belongs to the second --stopband.
  app.add_option("--min-attenuation", options.meet_texts.min_attenuation,
                 "with --meet, the least attenuation in dB of each --stopband, in their order")
      ->type_name("DB")
      ->allow_extra_args(false)
      ->take_all();
  // One value per occurrence, as for the bands, so that the counts of limits and bands can be
  // compared.
  app.add_option("--max-ripple", options.meet_texts.max_ripple,
                 "with --meet, the largest ripple in dB of each --passband, in their order")
      ->type_name("DB")
      ->allow_extra_args(false)
      ->take_all();
  // Left empty when not given, so the default named in the text has to be applied by the code that
  // reads it.
  AddText(app, "--minimise", options.meet_texts.minimise,
          "with --meet, what the chosen design minimises: area (default) or power")
      ->type_name("area|power");
}

/// Gives the options that cut the output word.
void AddOutputOptions(CLI::App& app, CliOptions& options) {
  // The four texts of this group share one struct, which ReadOutputChoice takes whole; the search
  // does so too, though it uses the interpolation factor alone.
  AddText(app, "--output-bits", options.output.bits,
          "keep the top B bits of the output (at most its full width), the rounding adder "
          "counted and built; the report adds the largest error and the SNR of the rounding "
          "noise")
      ->type_name("B");
  AddText(app, "--rounding", options.output.rounding,
          "with --output-bits: truncate (the default), round (to the nearest, a half up) or "
          "convergent (to the nearest, a half to even)")
      ->type_name("MODE");
  AddText(app, "--interp", options.output.interp,
          "interpolate by L (1 to 1024): L polyphase sub-filters on the input, their outputs "
          "taken in turn at L times the input rate; not with a decimation above 1")
      ->type_name("L");
  AddText(app, "--prune", options.output.prune,
          "with --output-bits: the partial-sum registers of the transposed forms drop as many "
          "low bits as keep the output's total error (pruning and rounding) at most E output "
          "LSBs; the report gives the bound")
      ->type_name("E");
}

}  // namespace

void AddOptions(CLI::App& app, CliOptions& options) {
  // Must come before parsing, which overwrites just the fields that are given; the rest keep these
  // texts.
  options.texts = DefaultTexts();
  std::vector<CLI::Option*> fields;
  for (const FieldInfo& info : kFields) {
    // The slot is chosen by the enumerator's value, not by the position in kFields. The option
    // keeps a reference to it, so options must not move before parsing ends.
    std::string& text = options.texts[static_cast<size_t>(info.field)];
    // default_str sets what the help shows and not the value, which comes from DefaultTexts above.
    fields.push_back(app.add_option(OptionName(info.field), text, Description(info.field))
                         ->default_str(std::string(info.default_text))
                         ->type_name("TEXT"));
  }
  // Takes the first declared field as the coefficients option, so kFields must begin with it;
  // otherwise --coefs-file would exclude the wrong option.
  CLI::Option* sweep = AddCoefsOptions(app, options, fields.front());
  AddResponseOptions(app, options, sweep);
  // The help's "direct" repeats the initial value of CliOptions::form, so the two must change
  // together.
  app.add_option("--form", options.form,
                 "the architecture: direct (a delay line and one output adder), transposed (one "
                 "multiplier block on the input and a chain of adders and partial-sum registers), "
                 "folded (the direct form with a pre-adder per pair of mirrored taps, for a "
                 "symmetric or antisymmetric filter) or all side by side")
      ->default_str("direct")
      ->type_name("FORM");
  AddBlockOptions(app, options);
  AddPipelineOptions(app, options);
  AddMeetOptions(app, options);
  AddOutputOptions(app, options);
  app.add_flag("--json", options.json, "write the result as one JSON object");
  app.add_flag("--structure", options.structure,
               "also report how the estimate is built: every adder's terms, width and cells, the "
               "registers, adder count and depth (with --json: a \"structure\" object)");
  AddText(app, "--dot", options.dot_file,
          "write the adder graph to FILE in Graphviz's dot language")
      ->type_name("FILE");
  // Declared before AddNetlistOptions, which needs the pointer.
  CLI::Option* verilog = AddText(app, "--verilog", options.verilog_file,
                                 "also write the filter's bit-level netlist to FILE as "
                                 "Verilog-2001")
                             ->type_name("FILE");
  AddNetlistOptions(app, options, verilog);
  AddLibertyOptions(app, options);
  CLI::Option* batch = app.add_flag(
      "--batch", options.batch,
      "read JSON Lines from standard input, one object per line: keys as the "
      "options, with \"_\" for \"-\" (\"coefs_file\", \"quantize\", \"scale\" too), "
      "values as strings or numbers, \"id\" echoed, \"form\" direct or transposed, \"structure\": "
      "true adds the structure report, \"stopband\" and \"passband\" take \"F1:F2\" or an array "
      "of them; the options give the defaults; writes one JSON result per line");
  // ExistingDirectory is tested while parsing, so a missing folder is reported before any input
  // line is read.
  AddText(app, "--batch-files", options.batch_files,
          "with --batch, read a line's \"coefs_file\" only inside DIR (a relative path is taken "
          "there; symbolic links that lead out are refused)")
      ->type_name("DIR")
      ->check(CLI::ExistingDirectory)
      ->needs(batch);
}

// Meant to be called after parsing, since count() tells how often an option was given.
std::string ConflictWithBatch(const CLI::App& app) {
  // The order of this list decides which name is reported, not the order on the command line: with
  // "--plot a.svg --sweep-bits 8:12" the result is "--sweep-bits". Each name must be declared by
  // AddOptions, because CLI11's count() throws for an unknown one.
  for (const char* name : {"--sweep-bits", "--plot", "--structure", "--dot", "--verilog",
                           "--response", "--stopband", "--passband"}) {
    if (app.count(name) > 0) return name;
  }
  return {};
}

}  // namespace ventaric
