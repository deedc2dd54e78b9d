#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "cost/rounding_error.h"
#include "model/output_rounding.h"

namespace ventaric {

/// How far below its value a sum can end up when registers on its way drop the low `drops[i]`
/// bits each, truncating: the sum of 2^drops[i] - 1, in full-precision units.
uint64_t PrunedLoss(std::span<const uint8_t> drops);

/// The largest error, in output LSBs, of the output cut as `cut` says when the full-precision
/// output lies up to `loss` units below the filter's: truncation errs by up to
/// (2^drop - 1 + loss) / 2^drop, rounding half up by max(1/2, 1/2 + (loss - 1) / 2^drop), half to
/// even by 1/2 + loss / 2^drop. Exact for these dyadic values while they fit a double's mantissa.
double TotalErrorLsb(const OutputCut& cut, uint64_t loss);

/// The low bits each register drops, at most most[i], so that TotalErrorLsb stays at most
/// `limit_lsb` and the bits dropped are the most: the register that drops the fewest (the first
/// of equals) drops one more while the bound holds, as that costs the least error.
std::vector<uint8_t> ChooseDrops(std::span<const uint8_t> most, const OutputCut& cut,
                                 double limit_lsb);

/// The error of keeping `bits` output bits cut as `cut` says behind registers that drop
/// `drops`: the largest error is TotalErrorLsb's; the noise adds each register's, every dropped
/// value taken as equally likely and independent of the others and of the rounding.
RoundingError PrunedErrorOf(const OutputCut& cut, uint8_t bits, std::span<const uint8_t> drops);

}  // namespace ventaric
