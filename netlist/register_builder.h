#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cost/input_word.h"
#include "netlist/netlist.h"

namespace ventaric {

/// Builds the input port and the reduced sample: the low bits of the input, the top one inverted
/// for a signed input when `invert_sign` (adding 2^(width - 1) to a two's complement value
/// inverts its sign bit). Returns its bits, least significant first. Throws NetlistTooWide when
/// the reduced sample has more than 62 bits.
std::vector<NetId> BuildInput(const InputWord& word, int64_t in_min, int64_t in_max,
                              bool invert_sign, Netlist& netlist);

/// A register word named `name` whose bit i loads d[i] (every clock, or at the output rate);
/// a bit whose d is kNoNet carries no signal and gets no flip-flop. Returns its outputs, kNoNet
/// where no flip-flop is.
std::vector<NetId> RegisterWord(const std::string& name, const std::vector<NetId>& d,
                                bool output_rate, Netlist& netlist);

/// The output commutator of an interpolator: a word "o<q>" for every phase q, that loads the
/// phase's bits `phases[q]` when x_valid is high and else takes the next word's (the last word
/// keeps its own); y is the word of phase 0, signed when `output_signed`.
void BuildCommutator(const std::vector<std::vector<NetId>>& phases, bool output_signed,
                     Netlist& netlist);

/// Puts a register word "y_reg", clocked every cycle, behind the output bits that change; bits
/// tied to constants stay tied.
void RegisterOutput(Netlist& netlist);

}  // namespace ventaric
