#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "cost/rounding_error.h"
#include "estimate/estimate_trace.h"

namespace ventaric {

/// The output word an estimate keeps and the error it makes.
struct RoundingSummary {
  uint8_t bits = 0;       ///< output bits kept
  uint8_t full_bits = 0;  ///< bits of the full-precision output
  Rounding rounding = Rounding::kTruncate;
  RoundingError error;
};

/// The output word of the trace's estimate; nullopt when every bit is kept unasked.
std::optional<RoundingSummary> RoundingOf(const EstimateTrace& trace);

/// A figure to three significant digits; "inf" when infinite.
std::string ThreeDigits(double value);

/// "16 of 34 bits, round".
std::string KeptText(const RoundingSummary& summary);

/// "max 0.5 LSB (7.63e-06 of full scale), noise 0.0833 LSB^2, SNR 97.8 dB", or "exact".
std::string ErrorText(const RoundingSummary& summary);

/// Adds output_bits, full_output_bits, rounding, max_error_lsb, max_error_full_scale,
/// noise_lsb2 and snr_db (null when exact) to `json`.
void AddRoundingJson(const RoundingSummary& summary, nlohmann::ordered_json& json);

}  // namespace ventaric
