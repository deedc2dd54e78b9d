#pragma once

#include <cstdint>
#include <vector>

#include "cost/adder_count.h"
#include "netlist/signal_column.h"

namespace ventaric {

/// The output of an adder as the netlist builds it: the sum of mults[t] x sample_t minus bias,
/// with every bit of its word and the constant bits above the word.
struct BuiltAdder {
  SampleMults mults;
  uint64_t bias = 0;   ///< constant subtracted when the output is evaluated (two's complement)
  uint64_t upper = 0;  ///< the constant bits at and above the width (all ones above a negative sum)
  bool changes_sign = false;  ///< the word is two's complement
  uint64_t slack = 0;         ///< the output may lie this far below mults minus bias (pruned bits)
  std::vector<SignalColumn::Bit> bits;  ///< one per column below the width; kNoNet: no bit
};

}  // namespace ventaric
