#include "netlist/verilog_writer.h"

#include <array>
#include <ostream>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "model/verilog_name.h"
#include "netlist/built_cells.h"
#include "netlist/verilog_header.h"

namespace ventaric {

namespace {

// Text bound for a stream, handed on in blocks, so that a file of any size takes no more
// memory than one block.
class VerilogOut {
 public:
  explicit VerilogOut(std::ostream& stream) : stream_(stream) { block_.reserve(2 * kBlock); }
  ~VerilogOut() { Flush(); }
  VerilogOut(const VerilogOut&) = delete;
  VerilogOut& operator=(const VerilogOut&) = delete;

  VerilogOut& operator+=(std::string_view text) {
    block_ += text;
    if (block_.size() >= kBlock) Flush();
    return *this;
  }

 private:
  static constexpr size_t kBlock = size_t{64} << 10;

  void Flush() {
    stream_.write(block_.data(), static_cast<std::streamsize>(block_.size()));
    block_.clear();
  }

  std::ostream& stream_;
  std::string block_;
};

constexpr const char* kCellKindName[] = {"inv", "ha", "fa"};

std::string Range(int width) { return "[" + std::to_string(width - 1) + ":0]"; }

// Names of nets, cells and words as the module declares them.
class VerilogNames {
 public:
  explicit VerilogNames(const Netlist& netlist) : netlist_(netlist) {}

  std::string Cell(const ventaric::Cell& cell) const {
    if (cell.adder == kInputStage) return "in_inv";
    std::string name = netlist_.adders[static_cast<size_t>(cell.adder)].name;
    if (cell.in_subtracted_sum) name += "_n";
    return name + "_c" + std::to_string(cell.col) + "_" + kCellKindName[cell.kind] +
           std::to_string(cell.ordinal);
  }

  std::string Net(NetId id) const {
    const ventaric::Net& net = netlist_.nets[static_cast<size_t>(id)];
    switch (net.kind) {
      case NetKind::kConstant:
        return net.a == 0 ? "1'b0" : "1'b1";
      case NetKind::kInputBit:
        return "x[" + std::to_string(net.b) + "]";
      case NetKind::kWordBit:
        return netlist_.words[static_cast<size_t>(net.a)].name + "[" + std::to_string(net.b) + "]";
      case NetKind::kCellPin:
        return Pin(netlist_.cells[static_cast<size_t>(net.a)], net.b);
    }
    return "";
  }

  std::string Pin(const ventaric::Cell& cell, int32_t pin) const {
    if (cell.kind == kInv) return Cell(cell) + "_y";
    return Cell(cell) + (pin == 0 ? "_s" : "_c");
  }

 private:
  const Netlist& netlist_;
};

void AppendPorts(const Netlist& netlist, const VerilogStyle& style, VerilogOut& out) {
  out += "module " + style.module + " (\n  input clk,\n";
  if (style.reset) out += "  input rst,\n";
  if (netlist.decim > 1 || netlist.interp > 1) {
    out += "  input " + std::string(EnablePort(netlist)) + ",\n";
  }
  out += "  input " + std::string(netlist.input_signed ? "signed " : "") +
         Range(netlist.input_width) + " x,\n";
  out += "  output " + std::string(netlist.output_signed ? "signed " : "") +
         Range(static_cast<int>(netlist.output.size())) + " y\n);\n";
}

void AppendWords(const Netlist& netlist, VerilogOut& out) {
  for (const Word& word : netlist.words) {
    out += "  wire " + Range(word.width) + " " + word.name + ";\n";
  }
}

/// One instance, "  module name (.pin(net), ...);": the kind's inputs and outputs in order, then
/// its tied inputs; a blank ends an escaped name. Written piece by piece, since a netlist has
/// many.
void AppendInstance(const MappedCell& cell, std::string_view name,
                    std::span<const std::string> inputs, std::span<const std::string> outputs,
                    VerilogOut& out) {
  out += "  ";
  out += cell.name;
  out += " ";
  out += name;
  out += " (";
  bool first = true;
  const auto pin = [&first, &out](std::string_view port, std::string_view net) {
    out += first ? "." : ", .";
    first = false;
    out += port;
    out += IsEscapedName(port) ? " (" : "(";
    out += net;
    out += ")";
  };
  for (size_t i = 0; i < inputs.size(); ++i) pin(cell.ports.inputs[i], inputs[i]);
  for (size_t i = 0; i < outputs.size(); ++i) pin(cell.ports.outputs[i], outputs[i]);
  for (const auto& [port, level] : cell.ports.ties) pin(port, level ? "1'b1" : "1'b0");
  out += ");\n";
}

/// The module and pin names of each kind: the library cells', or the cell modules'.
CellMapping CellsOf(const VerilogStyle& style) {
  if (style.library_cells) return *style.library_cells;
  return {{{style.CellModule(kInv), {{"a"}, {"y"}, {}}},
           {style.CellModule(kHa), {{"a", "b"}, {"s", "c"}, {}}},
           {style.CellModule(kFa), {{"a", "b", "ci"}, {"s", "c"}, {}}},
           {style.CellModule(kFf), {{"clk", "d"}, {"q"}, {}}}}};
}

/// The multiplexer of the control cells: the library's, or the MUX module.
MuxCell MuxOf(const VerilogStyle& style) {
  if (style.library_mux) return *style.library_mux;
  return {{style.cell_prefix + "MUX", {{"a", "b", "s"}, {"y"}, {}}}, false};
}

/// Writes the control cells in front of a flip-flop's D pin (FlopControlCells) and returns the
/// net of the D pin. The reset multiplexer loads a constant that, through the polarity of what
/// it reads, is the reset value.
class ControlWriter {
 public:
  ControlWriter(const VerilogStyle& style, const CellMapping& cells, std::string_view enable)
      : style_(style), inv_(cells[kInv]), mux_(MuxOf(style)), enable_(enable) {}

  /// `hold`: what the flip-flop takes when it does not load, its own output `q` or another net.
  std::string DriveD(const Flop& flop, const std::string& name, const std::string& hold,
                     std::string d, VerilogOut& out) const {
    bool inverted = false;
    if (flop.output_rate) d = Mux(name + "_en", hold, d, enable_, inverted, out);
    if (style_.reset) {
      const std::string value = flop.reset_one != inverted ? "1'b1" : "1'b0";
      d = Mux(name + "_rst", d, value, "rst", inverted, out);
    }
    if (!inverted) return d;
    std::string y = name + "_inv_y";
    out += "  wire " + y + ";\n";
    AppendInstance(inv_, name + "_inv", std::span(&d, 1), std::span(&y, 1), out);
    return y;
  }

 private:
  std::string Mux(const std::string& name, const std::string& a, const std::string& b,
                  const std::string& s, bool& inverted, VerilogOut& out) const {
    std::string y = name + "_y";
    const std::array<std::string, 3> inputs{a, b, s};
    out += "  wire " + y + ";\n";
    AppendInstance(mux_.cell, name, inputs, std::span(&y, 1), out);
    inverted = inverted != mux_.inverting;
    return y;
  }

  const VerilogStyle& style_;
  const MappedCell& inv_;
  MuxCell mux_;
  std::string enable_;
};

// The flip-flops of the delay line and decimator, or those of the output register, which read
// adder outputs and so follow the adders' declarations; each after its control cells.
void AppendFlops(const Netlist& netlist, const VerilogStyle& style, const CellMapping& cells,
                 const VerilogNames& names, bool output_register, VerilogOut& out) {
  const ControlWriter control(style, cells, EnablePort(netlist));
  for (const Flop& flop : netlist.flops) {
    const std::string& word = netlist.words[static_cast<size_t>(flop.word)].name;
    if ((word == kOutputRegisterWord) != output_register) continue;
    const std::string bit = std::to_string(flop.bit);
    const std::string name = word + "_b" + bit;
    const std::string q = word + "[" + bit + "]";
    const std::string hold = flop.hold == kNoNet ? q : names.Net(flop.hold);
    const std::array<std::string, 2> inputs{
        "clk", control.DriveD(flop, name, hold, names.Net(flop.d), out)};
    AppendInstance(cells[kFf], name, inputs, std::span(&q, 1), out);
  }
}

void AppendCell(const Cell& cell, const CellMapping& cells, const VerilogNames& names,
                VerilogOut& out) {
  const std::string name = names.Cell(cell);
  const MappedCell& pins = cells[cell.kind];
  const size_t n = cell.kind == kInv ? 1 : cell.kind == kHa ? 2 : 3;
  std::array<std::string, 3> inputs;
  for (size_t i = 0; i < n; ++i) inputs[i] = names.Net(cell.in[i]);
  if (cell.kind == kInv) {
    const std::string y = name + "_y";
    out += "  wire " + y + ";\n";
    AppendInstance(pins, name, std::span(inputs.data(), n), std::span(&y, 1), out);
    return;
  }
  const std::array<std::string, 2> outputs{name + "_s", name + "_c"};
  out += "  wire " + outputs[0] + ", " + outputs[1] + ";\n";
  AppendInstance(pins, name, std::span(inputs.data(), n), outputs, out);
}

void AppendWordDrivers(const Word& word, const VerilogNames& names, VerilogOut& out) {
  for (size_t b = 0; b < word.drivers.size(); ++b) {
    out += "  assign " + word.name + "[" + std::to_string(b) + "] = " + names.Net(word.drivers[b]) +
           ";\n";
  }
}

// The cells before the first adder's: the input inverter.
void AppendInputStage(const Netlist& netlist, const CellMapping& cells, const VerilogNames& names,
                      VerilogOut& out) {
  const auto end = netlist.adders.empty() ? static_cast<int32_t>(netlist.cells.size())
                                          : netlist.adders[0].first_cell;
  for (int32_t c = 0; c < end; ++c) {
    AppendCell(netlist.cells[static_cast<size_t>(c)], cells, names, out);
  }
}

// What an adder's output is: the output adder's word gives the low bits of y, and the bits above
// it never change.
std::string AdderComment(const Netlist& netlist, const AdderCells& adder) {
  const std::string& name = adder.name;
  const std::string width = std::to_string(adder.width) + "-bit";
  if (!adder.output) return "  // adder " + name + ", " + width + " output\n";
  const size_t port = netlist.output.size();
  if (adder.width == 0) return "  // adder out: no bit of y changes, y is a constant\n";
  if (adder.width >= port) return "  // adder out, " + width + " output y\n";
  return "  // adder out, " + width + " output y[" + std::to_string(adder.width - 1) + ":0]; y[" +
         std::to_string(port - 1) + ":" + std::to_string(adder.width) + "] are constant\n";
}

// Every adder's cells in the order they were built, its output word after its last cell.
void AppendAdders(const Netlist& netlist, const CellMapping& cells, const VerilogNames& names,
                  VerilogOut& out) {
  for (size_t i = 0; i < netlist.adders.size(); ++i) {
    const AdderCells& adder = netlist.adders[i];
    const auto last = i + 1 < netlist.adders.size() ? netlist.adders[i + 1].first_cell
                                                    : static_cast<int32_t>(netlist.cells.size());
    out += AdderComment(netlist, adder);
    for (int32_t c = adder.first_cell; c < last; ++c) {
      AppendCell(netlist.cells[static_cast<size_t>(c)], cells, names, out);
    }
    if (adder.word >= 0) {
      AppendWordDrivers(netlist.words[static_cast<size_t>(adder.word)], names, out);
    }
  }
}

void AppendOutput(const Netlist& netlist, const VerilogNames& names, VerilogOut& out) {
  for (size_t b = 0; b < netlist.output.size(); ++b) {
    out += "  assign y[" + std::to_string(b) + "] = " + names.Net(netlist.output[b]) + ";\n";
  }
}

}  // namespace

std::string VerilogStyle::CellModule(CellKind kind) const {
  static constexpr const char* kModules[] = {"INV", "HA", "FA", "FF"};
  return cell_prefix + kModules[kind];
}

ControlStyle VerilogStyle::Control() const {
  return {reset, library_mux && library_mux->inverting};
}

std::string VerilogCells(const VerilogStyle& style) {
  return "module " + style.CellModule(kInv) +
         " (input a, output y);\n"
         "  assign y = ~a;\n"
         "endmodule\n\n"
         "module " +
         style.CellModule(kHa) +
         " (input a, input b, output s, output c);\n"
         "  assign s = a ^ b;\n"
         "  assign c = a & b;\n"
         "endmodule\n\n"
         "module " +
         style.CellModule(kFa) +
         " (input a, input b, input ci, output s, output c);\n"
         "  assign s = a ^ b ^ ci;\n"
         "  assign c = (a & b) | (ci & (a ^ b));\n"
         "endmodule\n\n"
         "module " +
         style.CellModule(kFf) +
         " (input clk, input d, output reg q);\n"
         "  always @(posedge clk) q <= d;\n"
         "endmodule\n\n"
         "module " +
         MuxOf(style).cell.name +
         " (input a, input b, input s, output y);\n"
         "  assign y = s ? b : a;\n"
         "endmodule\n";
}

void WriteVerilogFilter(const Netlist& netlist, const VerilogStyle& style, std::ostream& stream) {
  const VerilogNames names(netlist);
  const CellMapping cells = CellsOf(style);
  VerilogOut out(stream);
  AppendPorts(netlist, style, out);
  AppendWords(netlist, out);
  AppendInputStage(netlist, cells, names, out);
  AppendFlops(netlist, style, cells, names, false, out);
  AppendAdders(netlist, cells, names, out);
  AppendFlops(netlist, style, cells, names, true, out);
  AppendOutput(netlist, names, out);
  out += "endmodule\n";
}

void WriteVerilogFile(const Netlist& netlist, const EstimateTrace& trace, const VerilogStyle& style,
                      std::ostream& stream) {
  stream << VerilogHeader(netlist, trace, style) << "`timescale 1ns / 1ps\n"
         << "`default_nettype none\n\n";
  if (!style.library_cells) stream << VerilogCells(style) << "\n";
  WriteVerilogFilter(netlist, style, stream);
  stream << "\n`default_nettype wire\n";
}

}  // namespace ventaric
