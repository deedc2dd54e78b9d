#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "cost/rounding_error.h"
#include "estimate/estimate_trace.h"

namespace ventaric {

/// The output word an estimate keeps and the error it makes.
struct RoundingSummary {
  uint8_t bits = 0;       ///< output bits kept
  uint8_t full_bits = 0;  ///< bits of the full-precision output
  Rounding rounding = Rounding::kTruncate;
  RoundingError error;         ///< with pruning, the total error's: the largest error is its bound
  double prune_lsb = 0.0;      ///< the limit the pruning was asked to keep; 0: not pruned
  std::vector<uint8_t> drops;  ///< with pruning, the low bits each prunable register drops
};

/// The output word of the trace's estimate; nullopt when every bit is kept unasked.
std::optional<RoundingSummary> RoundingOf(const EstimateTrace& trace);

/// A figure to three significant digits; "inf" when infinite.
std::string ThreeDigits(double value);

/// "16 of 34 bits, round".
std::string KeptText(const RoundingSummary& summary);

/// "max 0.5 LSB (7.63e-06 of full scale), noise 0.0833 LSB^2, SNR 97.8 dB", or "exact"; with
/// pruning "; pruned: 9 partial-sum registers drop 6 bits each, total error at most 0.6229248046875
/// output LSB" follows.
std::string ErrorText(const RoundingSummary& summary);

/// The bits the pruned registers drop: "9 partial-sum registers drop 6 bits each", "2 partial-sum
/// registers drop 5 bits, 1 drops 4 bits", or "no partial-sum register drops a bit".
std::string DropsText(const std::vector<uint8_t>& drops);
/// Adds output_bits, full_output_bits, rounding, max_error_lsb, max_error_full_scale,
/// noise_lsb2 and snr_db (null when exact) to `json`; with pruning prune_lsb, pruned_registers
/// (those that drop bits) and pruned_bits (the bits they drop).
void AddRoundingJson(const RoundingSummary& summary, nlohmann::ordered_json& json);

}  // namespace ventaric
