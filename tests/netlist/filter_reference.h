#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "model/filter_params.h"

namespace ventaric {

/// Input samples for one filter and the output expected in every cycle, computed from the
/// parameters alone.
struct Stimulus {
  std::vector<int64_t> x;          ///< the input sample of each cycle
  std::vector<uint64_t> expected;  ///< the output y shows in each cycle (two's complement)
  size_t first_checked = 0;        ///< earlier cycles still see the registers' initial state
};

/// The coefficients from the first to the last nonzero one: leading and trailing zeros only
/// delay the output.
std::vector<int64_t> TrimZeros(const std::vector<int64_t>& coefs);

/// The sum of the coefficients times the DC gain, rounded to the nearest integer (ties to even).
int64_t DcTerm(const FilterParams& params);

/// The partial-sum registers of a transposed chain that drop low bits: by tap t, the bits that
/// the register of the sum of taps t, t + step, t + 2 step ... drops, truncating it toward minus
/// infinity (the taps of one phase lie step apart); no drops: a filter without pruning.
struct PrunedChain {
  std::vector<uint8_t> drops;
  size_t step = 1;
};

/// The outputs are cut to the parameters' output bits: the top ones of the fewest bits that hold
/// every output, rounded as asked.
///
/// Extreme sequences (all minimum, all maximum, alternating, impulses each way), then random
/// samples, each long enough to fill the delay line; and the output in each cycle. Without
/// decimation the output of cycle j is the sum of c_t x_(j-t); with decimation d, the cycles j
/// with j mod d = d - 1 load a new output, which shows from the next cycle on. With `chain`, each
/// phase's sum is formed from its last tap down, every pruned register's sum truncated.
Stimulus MakeStimulus(const FilterParams& params, std::mt19937_64& rng,
                      const PrunedChain& chain = {});

/// The stimulus of an interpolator by L = params.interp (MakeStimulus gives it too): x_valid is
/// high in the cycles j with j mod L = 0, where x holds sample j / L; the output n of the
/// filter on the input upsampled by L with zeros shows in cycle n + 1. With `cleared`, a reset
/// in cycle 0 stands for sample 0 and every sample before it, all `cleared`, and the outputs are
/// checked from cycle 1 on. With `chain`, each phase's sum is its pruned chain's, the registers
/// of the phase's taps q, q + L ... truncated.
Stimulus InterpolatorStimulus(const FilterParams& params, std::mt19937_64& rng,
                              std::optional<int64_t> cleared, const PrunedChain& chain = {});

/// The sample a reset leaves in every register, when the input range starts at it: the lowest
/// sample of a range 0 to 2^w - 1 or -2^(w-1) to 2^(w-1) - 1 (the sample whose word is 0);
/// nullopt for another range.
std::optional<int64_t> ClearedSample(const FilterParams& params);

/// The outputs of a filter without decimation reset in cycle 0: from cycle 1 on, as if every
/// sample before cycle 1 had been `cleared`, so that the outputs are checked from the reset on.
Stimulus AfterReset(const FilterParams& params, Stimulus s, int64_t cleared,
                    const PrunedChain& chain = {});

}  // namespace ventaric
