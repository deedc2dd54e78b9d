#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/output_rounding.h"
#include "model/tallies.h"

namespace ventaric {

/// A one-bit signal of the netlist, an index into Netlist::nets.
using NetId = int32_t;

/// What drives a net.
enum class NetKind : uint8_t {
  kConstant,  ///< a = 0 or 1
  kInputBit,  ///< bit b of the input sample port
  kWordBit,   ///< bit b of word a (a tap, decimator or adder output word)
  kCellPin,   ///< output b of cell a: 0 the sum (an inverter's output), 1 the carry
};

struct Net {
  NetKind kind = NetKind::kConstant;
  int32_t a = 0;
  int32_t b = 0;
};

/// The constant nets, always the first two.
inline constexpr NetId kZeroNet = 0;
inline constexpr NetId kOneNet = 1;
/// No signal: an adder column that carries no bit.
inline constexpr NetId kNoNet = -1;

/// The inverter of a signed input's top bit belongs to no adder.
inline constexpr int32_t kInputStage = -2;

/// One INV, HA or FA instance. Inputs: INV a; HA a, b; FA a, b, carry in.
struct Cell {
  CellKind kind = kInv;
  int32_t adder = kInputStage;     ///< its adder's position in Netlist::adders, or kInputStage
  bool in_subtracted_sum = false;  ///< reduces the subtracted terms before their inversion
  uint8_t col = 0;                 ///< bit column of its adder
  uint16_t ordinal = 0;            ///< number among the cells of its kind in that column
  std::array<NetId, 3> in{};
  NetId sum = 0;    ///< the sum (an inverter's output)
  NetId carry = 0;  ///< the carry into the next column; kNoNet for an inverter
};

/// A word of register or adder outputs: driven bit by bit by flip-flops or by `drivers`.
struct Word {
  std::string name;
  uint8_t width = 0;
  std::vector<NetId> drivers;  ///< empty for a register word
};

/// One flip-flop: bit `bit` of register word `word` takes `d`, through the enable when
/// `output_rate` (at the output rate, or at the input rate of an interpolator), else at every
/// clock; a reset sets it to `reset_one`. Between two loads it takes `hold`: its own output
/// (kNoNet), or the bit of the next word of an output commutator.
struct Flop {
  int32_t word = 0;
  uint8_t bit = 0;
  NetId d = 0;
  bool output_rate = false;
  bool reset_one = false;
  NetId hold = kNoNet;
};

/// Built cells of one adder: the cells counted under its name in the structure report.
struct AdderCells {
  std::string name;        ///< the adder's name in the graph
  int32_t node = -1;       ///< its node in the graph
  bool output = false;     ///< the adder of the filter output
  uint8_t width = 0;       ///< bits of its output word
  CellCounts cells{};      ///< INV, HA, FA (FF 0)
  int32_t first_cell = 0;  ///< its cells follow each other in Netlist::cells from here
  int32_t word = -1;       ///< the word of its output bits; -1 for the output adder
};

/// A bit-level circuit of the filter: input port, registers, adder cells and output port.
struct Netlist {
  uint8_t input_width = 1;  ///< bits of the input sample port
  bool input_signed = false;
  int64_t decim = 1;  ///< above 1 the delay line loads once per output sample (port ce)
  /// Above 1 only every keep_every-th output is kept: in the cycles whose sample is the newest
  /// of an output sample (the transposed form works at the input rate).
  int64_t keep_every = 1;
  /// Cycles from an input sample to the output it first enters (before an output register).
  int32_t latency = 0;
  /// Above 1 an interpolator: the clock is the output's, the registers of input samples load
  /// when x_valid is high (once every interp cycles), and y comes from the output commutator.
  int32_t interp = 1;
  /// The output's low bits dropped below y and how y is rounded.
  OutputCut output_cut;
  std::vector<Net> nets;  ///< nets[0] and nets[1] are the constants 0 and 1
  std::vector<Word> words;
  std::vector<Flop> flops;
  std::vector<Cell> cells;
  std::vector<AdderCells> adders;  ///< in the order they are built; the output last
  std::vector<NetId> output;       ///< output port bits, least significant first
  bool output_signed = false;
  bool output_registered = false;  ///< the output bits that change come from a register word
};

/// The input that loads the registers working once per output sample (or, in an
/// interpolator, once per input sample): "ce", or "x_valid" for an interpolator.
inline std::string_view EnablePort(const Netlist& netlist) {
  return netlist.interp > 1 ? "x_valid" : "ce";
}

/// The name of the register word behind the output port, when there is one.
inline constexpr std::string_view kOutputRegisterWord = "y_reg";

/// Choices a netlist is built with beyond what the estimate counts.
struct NetlistOptions {
  bool register_output = false;  ///< y from a register word clocked every cycle: one cycle later
};

}  // namespace ventaric
