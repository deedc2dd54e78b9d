#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

#include "cost/sample_mults.h"
#include "model/tallies.h"

namespace ventaric {

/// What counting one adder found: its output as later uses read it, and its cells.
struct AdderCount {
  SampleMults mults;       ///< the output is the sum of mults[t] x sample_t, minus bias
  uint64_t bias = 0;       ///< constant subtracted when the output is evaluated (two's complement)
  uint64_t zero_cols = 0;  ///< bit k: column k of the output carries no bit
  uint8_t width = 0;       ///< bits of the output, 0 to 62
  uint64_t slack = 0;      ///< the output may lie this far below mults minus bias (pruned bits)
  CellCounts cells{};      ///< INV, HA, FA of this adder (FF always 0)
  std::vector<uint32_t> col_depth;    ///< per output column, cells between registers and its bit
  std::vector<double> col_arrival_s;  ///< per output column, when its bit arrives (with timing)
  std::vector<double> col_drive_s_per_f;  ///< per output column, its bit's drive (with timing)
  std::vector<int32_t> col_word_bit;      ///< per output column, its bit's WordLoads number

  /// Bits of the output word that are not always 0: the flip-flops of a register holding it.
  uint32_t WordBits() const {
    const uint64_t in_word = width >= 64 ? ~uint64_t{0} : (uint64_t{1} << width) - 1;
    return static_cast<uint32_t>(std::popcount(in_word & ~zero_cols));
  }

  /// The longest chain of cells from a register bit to a bit of this output.
  uint32_t CellDepth() const {
    return col_depth.empty() ? 0 : *std::max_element(col_depth.begin(), col_depth.end());
  }

  /// When the last bit of this output arrives after the registers' outputs, in seconds.
  double LatestArrival() const {
    return col_arrival_s.empty() ? 0.0
                                 : *std::max_element(col_arrival_s.begin(), col_arrival_s.end());
  }
};

}  // namespace ventaric
