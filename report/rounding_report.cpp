#include "report/rounding_report.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <numeric>
#include <utility>

#include "cost/prune_bound.h"
#include "estimate/prune_registers.h"
#include "report/json_line.h"
#include "study/output_request.h"

namespace ventaric {
namespace {

// The shortest text that reads back as `value`: a dyadic bound shows every digit it has.
std::string ExactFigure(double value) {
  std::array<char, 32> text{};
  const std::to_chars_result end = std::to_chars(text.data(), text.data() + text.size(), value);
  return {text.data(), end.ptr};
}

}  // namespace

std::optional<RoundingSummary> RoundingOf(const EstimateTrace& trace) {
  const uint8_t bits = trace.params.output_bits;
  if (bits == 0) return std::nullopt;
  const OutputCut& cut = trace.word.out_cut;
  RoundingSummary summary;
  summary.bits = bits;
  summary.full_bits = static_cast<uint8_t>(bits + cut.drop);
  summary.rounding = trace.params.rounding;
  summary.error = ErrorOf(cut, bits);
  if (trace.params.prune_lsb > 0 && HasPartialSums(trace.graph)) {
    summary.prune_lsb = trace.params.prune_lsb;
    for (const size_t at : PrunableRegisters(trace.graph)) {
      summary.drops.push_back(trace.graph.nodes[at].pruned);
    }
    // The output that errs the most: an interpolator's phases each have their own registers.
    bool first = true;
    for (const std::vector<size_t>& group : PruneGroups(trace.graph)) {
      std::vector<uint8_t> drops;
      drops.reserve(group.size());
      for (const size_t at : group) drops.push_back(trace.graph.nodes[at].pruned);
      const RoundingError error = PrunedErrorOf(cut, bits, drops);
      if (first || std::pair(error.max_lsb, error.noise_lsb2) >
                       std::pair(summary.error.max_lsb, summary.error.noise_lsb2)) {
        summary.error = error;
      }
      first = false;
    }
  }
  return summary;
}

std::string DropsText(const std::vector<uint8_t>& drops) {
  std::map<uint8_t, int, std::greater<>> registers_of;
  for (const uint8_t bits : drops) {
    if (bits > 0) ++registers_of[bits];
  }
  if (registers_of.empty()) return "no partial-sum register drops a bit";
  std::string text;
  for (const auto& [bits, count] : registers_of) {
    const std::string of_bits = std::to_string(bits) + (bits == 1 ? " bit" : " bits");
    if (text.empty()) {
      text = std::to_string(count) +
             (count == 1 ? " partial-sum register drops " : " partial-sum registers drop ") +
             of_bits;
      if (registers_of.size() == 1 && count > 1) text += " each";
    } else {
      text += ", " + std::to_string(count) + (count == 1 ? " drops " : " drop ") + of_bits;
    }
  }
  return text;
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
  const std::string pruned = summary.prune_lsb > 0 ? "; pruned: " + DropsText(summary.drops) +
                                                         ", total error at most " +
                                                         ExactFigure(e.max_lsb) + " output LSB"
                                                   : "";
  if (e.max_lsb == 0) return "exact" + pruned;
  return "max " + ThreeDigits(e.max_lsb) + " LSB (" + ThreeDigits(e.max_full_scale) +
         " of full scale), noise " + ThreeDigits(e.noise_lsb2) + " LSB^2, SNR " +
         ThreeDigits(e.snr_db) + " dB" + pruned;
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
  if (summary.prune_lsb <= 0) return;
  json["prune_lsb"] = JsonNumber(summary.prune_lsb);
  json["pruned_registers"] =
      std::count_if(summary.drops.begin(), summary.drops.end(), [](uint8_t b) { return b > 0; });
  json["pruned_bits"] = std::accumulate(summary.drops.begin(), summary.drops.end(), 0);
}

}  // namespace ventaric
