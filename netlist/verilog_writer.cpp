#include "netlist/verilog_writer.h"

#include "netlist/built_cells.h"

namespace ventaric {

namespace {

constexpr const char* kCellKindName[] = {"inv", "ha", "fa"};

std::string Range(int width) { return "[" + std::to_string(width - 1) + ":0]"; }

// Names of nets, cells and words as the module declares them.
class VerilogNames {
 public:
  explicit VerilogNames(const Netlist& netlist) : netlist_(netlist) {}

  static std::string Adder(int32_t adder) {
    return adder == kOutputAdder ? "out" : "s" + std::to_string(adder);
  }

  std::string Cell(const ventaric::Cell& cell) const {
    if (cell.adder == kInputStage) return "in_inv";
    std::string name = Adder(cell.adder);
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

void AppendPorts(const Netlist& netlist, std::string_view name, std::string& out) {
  out += "module ";
  out += name;
  out += " (\n  input clk,\n";
  if (netlist.decim > 1) out += "  input ce_out,\n";
  out += "  input " + std::string(netlist.input_signed ? "signed " : "") +
         Range(netlist.input_width) + " x,\n";
  out += "  output " + std::string(netlist.output_signed ? "signed " : "") +
         Range(static_cast<int>(netlist.output.size())) + " y\n);\n";
}

void AppendWords(const Netlist& netlist, std::string& out) {
  for (const Word& word : netlist.words) {
    out += "  wire " + Range(word.width) + " " + word.name + ";\n";
  }
}

void AppendFlops(const Netlist& netlist, const VerilogNames& names, std::string& out) {
  for (const Flop& flop : netlist.flops) {
    const std::string& word = netlist.words[static_cast<size_t>(flop.word)].name;
    const std::string bit = std::to_string(flop.bit);
    out += "  FF " + word + "_b" + bit + " (.clk(clk), .en(" +
           (flop.output_rate ? "ce_out" : "1'b1") + "), .d(" + names.Net(flop.d) + "), .q(" + word +
           "[" + bit + "]));\n";
  }
}

void AppendCell(const Cell& cell, const VerilogNames& names, std::string& out) {
  const std::string name = names.Cell(cell);
  if (cell.kind == kInv) {
    out += "  wire " + name + "_y;\n";
    out += "  INV " + name + " (.a(" + names.Net(cell.in[0]) + "), .y(" + name + "_y));\n";
    return;
  }
  out += "  wire " + name + "_s, " + name + "_c;\n";
  out += std::string(cell.kind == kHa ? "  HA " : "  FA ") + name + " (.a(" +
         names.Net(cell.in[0]) + "), .b(" + names.Net(cell.in[1]) + "), ";
  if (cell.kind == kFa) out += ".ci(" + names.Net(cell.in[2]) + "), ";
  out += ".s(" + name + "_s), .c(" + name + "_c));\n";
}

void AppendWordDrivers(const Word& word, const VerilogNames& names, std::string& out) {
  for (size_t b = 0; b < word.drivers.size(); ++b) {
    out += "  assign " + word.name + "[" + std::to_string(b) + "] = " + names.Net(word.drivers[b]) +
           ";\n";
  }
}

// The cells before the first adder's: the input inverter.
void AppendInputStage(const Netlist& netlist, const VerilogNames& names, std::string& out) {
  const auto end = netlist.adders.empty() ? static_cast<int32_t>(netlist.cells.size())
                                          : netlist.adders[0].first_cell;
  for (int32_t c = 0; c < end; ++c) AppendCell(netlist.cells[static_cast<size_t>(c)], names, out);
}

// Every adder's cells in the order they were built, its output word after its last cell.
void AppendAdders(const Netlist& netlist, const VerilogNames& names, std::string& out) {
  for (size_t i = 0; i < netlist.adders.size(); ++i) {
    const AdderCells& adder = netlist.adders[i];
    const auto last = i + 1 < netlist.adders.size() ? netlist.adders[i + 1].first_cell
                                                    : static_cast<int32_t>(netlist.cells.size());
    out += "  // adder " + names.Adder(adder.adder) + ", " + std::to_string(adder.width) +
           "-bit output\n";
    for (int32_t c = adder.first_cell; c < last; ++c) {
      AppendCell(netlist.cells[static_cast<size_t>(c)], names, out);
    }
    if (adder.word >= 0) {
      AppendWordDrivers(netlist.words[static_cast<size_t>(adder.word)], names, out);
    }
  }
}

void AppendOutput(const Netlist& netlist, const VerilogNames& names, std::string& out) {
  for (size_t b = 0; b < netlist.output.size(); ++b) {
    out += "  assign y[" + std::to_string(b) + "] = " + names.Net(netlist.output[b]) + ";\n";
  }
}

}  // namespace

std::string VerilogCells() {
  return "module INV (input a, output y);\n"
         "  assign y = ~a;\n"
         "endmodule\n\n"
         "module HA (input a, input b, output s, output c);\n"
         "  assign s = a ^ b;\n"
         "  assign c = a & b;\n"
         "endmodule\n\n"
         "module FA (input a, input b, input ci, output s, output c);\n"
         "  assign s = a ^ b ^ ci;\n"
         "  assign c = (a & b) | (ci & (a ^ b));\n"
         "endmodule\n\n"
         "module FF (input clk, input en, input d, output reg q);\n"
         "  always @(posedge clk)\n"
         "    if (en) q <= d;\n"
         "endmodule\n";
}

std::string VerilogFilter(const Netlist& netlist, std::string_view name) {
  const VerilogNames names(netlist);
  std::string out;
  out.reserve(netlist.cells.size() * 160 + netlist.flops.size() * 80 + 1024);
  AppendPorts(netlist, name, out);
  AppendWords(netlist, out);
  AppendInputStage(netlist, names, out);
  AppendFlops(netlist, names, out);
  AppendAdders(netlist, names, out);
  AppendOutput(netlist, names, out);
  out += "endmodule\n";
  return out;
}

std::string VerilogFile(const Netlist& netlist) {
  const CellCounts cells = BuiltCounts(netlist);
  std::string out = "// Multiplierless FIR filter, bit-level netlist generated by Ventaric.\n";
  out += "// x: input sample, " + std::to_string(netlist.input_width) + "-bit " +
         (netlist.input_signed ? "signed" : "unsigned") + "; y: filter output, " +
         std::to_string(netlist.output.size()) + "-bit " +
         (netlist.output_signed ? "signed" : "unsigned") + ", full precision.\n";
  if (netlist.decim > 1) {
    out += "// clk: input sample clock. ce_out: high once every " + std::to_string(netlist.decim) +
           " cycles, in the cycle whose sample is the newest of an output sample; y shows that "
           "output from the next cycle on.\n";
  } else {
    out += "// clk: sample clock; y follows x combinationally.\n";
  }
  out += "// Cells: INV " + std::to_string(cells[kInv]) + ", HA " + std::to_string(cells[kHa]) +
         ", FA " + std::to_string(cells[kFa]) + ", FF " + std::to_string(cells[kFf]) + ".\n\n";
  return out + VerilogCells() + "\n" + VerilogFilter(netlist, "fir");
}

}  // namespace ventaric
