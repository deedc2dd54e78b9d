#include "hdl_batch.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <random>
#include <regex>
#include <sstream>
#include <utility>

#include "cost/control_counting.h"
#include "estimate/estimate_trace.h"
#include "estimate/form_table.h"
#include "filter_reference.h"
#include "netlist/build_netlist.h"
#include "netlist/built_cells.h"
#include "netlist/verilog_writer.h"
#include "tests/netlist/pruned_chain.h"

namespace ventaric {

namespace {

namespace fs = std::filesystem;

struct BuiltCase {
  std::string module;
  Netlist netlist;
  Stimulus stimulus;
  size_t x_base = 0;  // the first cycle's entry in the sample and expectation memories
  bool reset = false;
};

// Filters with a reset use cells of their own, with a prefix, beside the plain ones; library
// cells serve both.
VerilogStyle StyleOf(const std::string& module, bool reset, const HdlLibrary* library) {
  VerilogStyle style;
  style.module = module;
  style.reset = reset;
  if (reset) style.cell_prefix = "r_";
  if (library != nullptr) {
    style.library_cells = library->cells;
    style.library_mux = library->mux;
  }
  return style;
}

// Empty modules with the library cells' ports, which yosys reads as black boxes.
std::string BlackBoxes(const HdlLibrary& library) {
  std::vector<MappedCell> cells(library.cells.begin(), library.cells.end());
  if (library.mux) cells.push_back(library.mux->cell);
  std::string text;
  for (const MappedCell& cell : cells) {
    text += "module " + cell.name + " (";
    std::string separator;
    for (const std::string& pin : cell.ports.inputs)
      text += std::exchange(separator, ", ") + "input " + pin;
    for (const auto& tie : cell.ports.ties)
      text += std::exchange(separator, ", ") + "input " + tie.first;
    for (const std::string& pin : cell.ports.outputs)
      text += std::exchange(separator, ", ") + "output " + pin;
    text += ");\nendmodule\n";
  }
  return text;
}

// The lines of iverilog's log that are not about the library's models.
std::string NetlistWarnings(const std::string& log, const HdlLibrary* library) {
  if (library == nullptr) return log;
  std::istringstream lines(log);
  std::string kept;
  for (std::string line; std::getline(lines, line);) {
    if (line.find(library->models) == std::string::npos) kept += line + "\n";
  }
  return kept;
}

fs::path MakeTempFolder() {
  std::string pattern = (fs::temp_directory_path() / "ventaric-hdl-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string Hex(uint64_t v) {
  std::ostringstream s;
  s << std::hex << std::setw(16) << std::setfill('0') << v;
  return s.str();
}

std::string Decl(bool is_signed, size_t width) {
  return std::string(is_signed ? "signed " : "") + "[" + std::to_string(width - 1) + ":0]";
}

// One testbench drives every filter in parallel: in cycle j it sets each input, lets the
// adders settle, compares each output, then gives the clock a rising edge.
std::string Testbench(const std::vector<BuiltCase>& built, size_t total, size_t cycles) {
  std::ostringstream v;
  v << "module tb;\n  reg clk = 0;\n  integer j;\n  integer checked = 0;\n"
    << "  integer errors = 0;\n  reg [63:0] xm [0:" << total - 1
    << "];\n  reg [63:0] ym [0:" << total - 1 << "];\n";
  for (const BuiltCase& c : built) {
    const Netlist& n = c.netlist;
    const std::string& m = c.module;
    v << "  reg " << Decl(false, n.input_width) << " x_" << m << ";\n  wire "
      << Decl(n.output_signed, n.output.size()) << " y_" << m << ";\n  wire signed [63:0] y64_" << m
      << " = y_" << m << ";\n";
    if (n.decim > 1) v << "  reg ce_" << m << " = 0;\n";
    if (n.interp > 1) v << "  reg x_valid_" << m << " = 0;\n";
    if (c.reset) v << "  reg rst_" << m << " = 1;\n";
    v << "  " << m << " u_" << m << " (.clk(clk), " << (c.reset ? ".rst(rst_" + m + "), " : "")
      << (n.decim > 1 ? ".ce(ce_" + m + "), " : "")
      << (n.interp > 1 ? ".x_valid(x_valid_" + m + "), " : "") << ".x(x_" << m << "), .y(y_" << m
      << "));\n";
  }
  v << "  initial begin\n    $readmemh(\"x.hex\", xm);\n    $readmemh(\"y.hex\", ym);\n"
    << "    for (j = 0; j < " << cycles << "; j = j + 1) begin\n";
  for (const BuiltCase& c : built) {
    const size_t n = c.stimulus.x.size();
    v << "      if (j < " << n << ") x_" << c.module << " = xm[" << c.x_base << " + j];\n";
    if (c.reset) v << "      if (j == 1) rst_" << c.module << " = 0;\n";
    if (c.netlist.interp > 1) {
      v << "      x_valid_" << c.module << " = j % " << c.netlist.interp << " == 0;\n";
    }
    if (c.netlist.decim > 1) {
      v << "      ce_" << c.module << " = j % " << c.netlist.decim << " == " << c.netlist.decim - 1
        << ";\n";
    }
  }
  v << "      #4;\n";
  for (const BuiltCase& c : built) {
    const std::string& m = c.module;
    // A registered output shows the cycle before's value; a latency delays every output.
    const size_t late =
        (c.netlist.output_registered ? 1 : 0) + static_cast<size_t>(c.netlist.latency);
    const std::string expected =
        "ym[" + std::to_string(c.x_base) + " + j - " + std::to_string(late) + "]";
    // The transposed form keeps only the outputs of the cycles that end an output sample.
    const int64_t keep = c.netlist.keep_every;
    const int64_t phase = (keep - 1 + c.netlist.latency) % keep;
    const std::string kept =
        keep > 1 ? " && j % " + std::to_string(keep) + " == " + std::to_string(phase) : "";
    v << "      if (j >= " << c.stimulus.first_checked + late << " && j < "
      << c.stimulus.x.size() + late << kept
      << ") begin\n        checked = checked + 1;\n        if (y64_" << m << " !== " << expected
      << ") begin\n          errors = errors + 1;\n"
      << "          $display(\"MISMATCH " << m << " cycle %0d y %h expected %h\", j, y64_" << m
      << ", " << expected << ");\n        end\n      end\n";
    if (c.reset) {
      v << "      if (j >= 1 && ^y_" << m << " === 1'bx) begin\n        errors = errors + 1;\n"
        << "        $display(\"MISMATCH " << m << " cycle %0d y %b after the reset\", j, y_" << m
        << ");\n      end\n";
    }
  }
  v << "      #1 clk = 1;\n      #5 clk = 0;\n    end\n"
    << "    $display(\"CHECKED %0d ERRORS %0d\", checked, errors);\n    $finish;\n  end\n"
    << "endmodule\n";
  return v.str();
}

int Run(const std::string& command) { return std::system(command.c_str()); }

void Simulate(const fs::path& dir, const HdlLibrary* library, HdlBatchResult& result) {
  const std::string d = dir.string();
  const std::string models = library != nullptr ? "'" + library->models + "' " : "";
  if (Run("cd '" + d + "' && iverilog -Wall -o sim.vvp " + models +
          "netlist.v tb.v > iverilog.log 2>&1") != 0) {
    result.error = "iverilog failed: " + ReadAll(dir / "iverilog.log");
    return;
  }
  result.iverilog_warnings = NetlistWarnings(ReadAll(dir / "iverilog.log"), library);
  if (Run("cd '" + d + "' && vvp -n sim.vvp > sim.log 2>&1") != 0) {
    result.error = "vvp failed: " + ReadAll(dir / "sim.log");
    return;
  }
  std::istringstream log(ReadAll(dir / "sim.log"));
  bool finished = false;
  for (std::string line; std::getline(log, line);) {
    if (line.rfind("MISMATCH", 0) == 0) result.mismatches.push_back(line);
    if (line.rfind("CHECKED", 0) == 0) {
      finished = true;
      result.checked = std::stoll(line.substr(8));
    }
  }
  if (!finished) result.error = "the testbench did not finish";
}

// The kind whose cell module, or library cell, is `name`; -1 for none.
int KindOf(const std::string& name, const HdlLibrary* library) {
  for (const CellKind kind : {kInv, kHa, kFa, kFf}) {
    const std::string generic = VerilogStyle{}.CellModule(kind);
    const bool named = library != nullptr ? library->cells[kind].name == name
                                          : name == generic || name == "r_" + generic;
    if (named) return kind;
  }
  return -1;
}

bool IsMux(const std::string& name, const HdlLibrary* library) {
  if (library != nullptr) return library->mux && library->mux->cell.name == name;
  return name == "MUX" || name == "r_MUX";
}

// Cell counts of every filter module, as yosys's stat reports them before any optimisation.
void Synthesise(const fs::path& dir, const HdlLibrary* library, HdlBatchResult& result) {
  const std::string d = dir.string();
  const std::string cells = library != nullptr ? "read_verilog -lib cells.v; " : "";
  if (Run("cd '" + d + "' && yosys -p '" + cells +
          "read_verilog netlist.v; hierarchy; stat' > yosys.log 2>&1") != 0) {
    result.error = "yosys failed: " + ReadAll(dir / "yosys.log");
    return;
  }
  std::istringstream log(ReadAll(dir / "yosys.log"));
  const std::regex module_line(R"(^=== (\S+) ===$)");
  const std::regex cell_line(R"(^\s+(\S+)\s+(\d+)$)");
  std::string module;
  std::smatch m;
  for (std::string line; std::getline(log, line);) {
    if (line.find("Warning") != std::string::npos) result.yosys_warnings += line + "\n";
    if (std::regex_match(line, m, module_line)) module = m[1];
    if (line.find("design hierarchy") != std::string::npos) module.clear();
    if (!module.empty() && std::regex_match(line, m, cell_line)) {
      const int kind = KindOf(m[1], library);
      if (kind >= 0) result.stat[module][static_cast<size_t>(kind)] = std::stoi(m[2]);
      if (IsMux(m[1], library)) result.stat_muxes[module] = std::stoi(m[2]);
    }
  }
}

}  // namespace

HdlBatchResult RunHdlBatch(const std::vector<HdlCase>& cases, unsigned seed,
                           const HdlLibrary* library) {
  HdlBatchResult result;
  const fs::path dir = MakeTempFolder();
  if (dir.empty()) {
    result.error = "no temporary folder";
    return result;
  }
  std::mt19937_64 rng(seed);
  std::vector<BuiltCase> built;
  std::string netlists =
      library != nullptr ? "" : VerilogCells({}) + "\n" + VerilogCells(StyleOf("", true, nullptr));
  std::ofstream xs(dir / "x.hex");
  std::ofstream ys(dir / "y.hex");
  size_t total = 0;
  size_t cycles = 0;
  for (size_t i = 0; i < cases.size(); ++i) {
    const EstimateTrace trace = cases[i].graph ? TraceGraph(cases[i].params, *cases[i].graph)
                                               : TraceEstimate(cases[i].params, cases[i].form,
                                                               cases[i].block, cases[i].pipelining);
    // An output at the input rate is computed every sample.
    FilterParams reference = cases[i].params;
    if (trace.graph.output().rate == NodeRate::kSample) reference.decim = 1;
    BuiltCase c{"f" + std::to_string(i), BuildNetlist(trace, cases[i].options),
                MakeStimulus(reference, rng, testing::ChainOf(trace.graph)), total, cases[i].reset};
    // A reset in the first cycle leaves every register as a history of the cleared sample
    // would: the outputs are checked from the next cycle on, where that history is known.
    const std::optional<int64_t> cleared = ClearedSample(reference);
    if (c.reset && reference.interp > 1 && cleared) {
      c.stimulus = InterpolatorStimulus(reference, rng, cleared, testing::ChainOf(trace.graph));
    } else if (c.reset && reference.decim == 1 && cleared) {
      c.stimulus =
          AfterReset(reference, std::move(c.stimulus), *cleared, testing::ChainOf(trace.graph));
    } else if (c.reset && reference.interp > 1) {
      // The reset takes the place of sample 0, which the first outputs checked still read.
      c.stimulus.first_checked += static_cast<size_t>(reference.interp);
    } else if (c.reset && FormOf(trace.form()).has_block) {
      ++c.stimulus.first_checked;
    }
    result.built[c.module] = BuiltCounts(c.netlist);
    result.estimated[c.module] = trace.counts.tallies.area_cnt;
    result.stat[c.module] = {};
    result.stat_muxes[c.module] = 0;
    const VerilogStyle style = StyleOf(c.module, c.reset, library);
    result.built_control[c.module] = BuiltControlCounts(c.netlist, style.Control());
    result.estimated_control[c.module] =
        CountControlCells(trace.graph, trace.counts, style.Control());
    std::ostringstream module;
    WriteVerilogFilter(c.netlist, style, module);
    if (library != nullptr && module.str().find('?') != std::string::npos) {
      result.behavioural.push_back(c.module);
    }
    netlists += "\n" + module.str();
    for (size_t j = 0; j < c.stimulus.x.size(); ++j) {
      xs << Hex(static_cast<uint64_t>(c.stimulus.x[j])) << "\n";
      ys << Hex(c.stimulus.expected[j]) << "\n";
    }
    total += c.stimulus.x.size();
    cycles = std::max(cycles, c.stimulus.x.size());
    built.push_back(std::move(c));
  }
  xs.close();
  ys.close();
  // The models set a time scale; the files after them set their own rather than inherit it.
  const std::string timescale = library != nullptr ? "`timescale 1ns / 1ps\n" : "";
  std::ofstream(dir / "netlist.v") << timescale << netlists;
  std::ofstream(dir / "tb.v") << timescale << Testbench(built, total, cycles);
  if (library != nullptr) std::ofstream(dir / "cells.v") << BlackBoxes(*library);
  Simulate(dir, library, result);
  if (result.error.empty()) Synthesise(dir, library, result);
  if (result.error.empty() && std::getenv("VENTARIC_HDL_KEEP") == nullptr) fs::remove_all(dir);
  return result;
}

}  // namespace ventaric
