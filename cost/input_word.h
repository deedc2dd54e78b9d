#pragma once

#include <cstdint>

#include "model/filter_params.h"
#include "model/output_rounding.h"

namespace ventaric {

/// What the adders see of the input: the reduced range, its width, the output offset and how
/// the output is cut.
struct InputWord {
  uint64_t out_offset = 0;    ///< constant added to every output sample (two's complement)
  int64_t in_lo = 0;          ///< lower bound of the reduced input range
  int64_t in_hi = 0;          ///< upper bound of the reduced input range
  int64_t in_base = 0;        ///< every input sample is a reduced sample plus in_base
  uint8_t in_width = 0;       ///< bits of the reduced input word, 0 to 62
  bool signed_input = false;  ///< the range holds negative and non-negative values
  OutputCut out_cut;          ///< the output's bits dropped and how it is rounded
};

/// coef_sum x dc_gain in extended precision, rounded to the nearest integer (ties to even).
/// Throws InvalidFloatingPointOperation when it lies outside the signed 64-bit range.
int64_t RoundDcTerm(uint64_t coef_sum, double dc_gain);

/// Orders the range, shifts a signed range to non-negative values and moves the bits that every
/// sample shares into in_base; out_offset is left 0.
InputWord ReduceInputRange(int64_t in_min, int64_t in_max);

/// The input word of an estimate: ReduceInputRange with the offset add_term + DC term +
/// coef_sum x in_base. Throws like RoundDcTerm.
InputWord FixInputWord(const FilterParams& params, uint64_t coef_sum);

}  // namespace ventaric
