#include "report/rounding_report.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "report/json_line.h"
#include "study/output_request.h"

namespace ventaric {
std::optional<RoundingSummary> RoundingOf(const EstimateTrace& trace) {
  const uint8_t bits = trace.params.output_bits;
  if (bits == 0) return std::nullopt;
  const OutputCut& cut = trace.word.out_cut;
  return RoundingSummary{bits, static_cast<uint8_t>(bits + cut.drop), trace.params.rounding,
                         ErrorOf(cut, bits)};
}

std::string ThreeDigits(double value) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.3g", value);
  return text.data();
}

std::string KeptText(const RoundingSummary& summary) {
  return std::to_string(summary.bits) + " of " + std::to_string(summary.full_bits) + " bits, " +
         RoundingName(summary.rounding);
}

std::string ErrorText(const RoundingSummary& summary) {
  const RoundingError& e = summary.error;
  if (summary.bits == summary.full_bits) return "exact";
  return "max " + ThreeDigits(e.max_lsb) + " LSB (" + ThreeDigits(e.max_full_scale) +
         " of full scale), noise " + ThreeDigits(e.noise_lsb2) + " LSB^2, SNR " +
         ThreeDigits(e.snr_db) + " dB";
}

void AddRoundingJson(const RoundingSummary& summary, nlohmann::ordered_json& json) {
  const RoundingError& e = summary.error;
  json["output_bits"] = summary.bits;
  json["full_output_bits"] = summary.full_bits;
  json["rounding"] = RoundingName(summary.rounding);
  json["max_error_lsb"] = JsonNumber(e.max_lsb);
  json["max_error_full_scale"] = JsonNumber(e.max_full_scale);
  json["noise_lsb2"] = JsonNumber(e.noise_lsb2);
  json["snr_db"] = std::isfinite(e.snr_db) ? JsonNumber(e.snr_db) : nlohmann::ordered_json();
}

}  // namespace ventaric
