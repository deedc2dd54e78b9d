#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ventaric {

/// Phase p of the taps of a polyphase filter of `step` phases: c[p], c[p + step],
/// c[p + 2 step] ..., without its trailing zeros.
inline std::vector<int64_t> PhaseCoefs(const std::vector<int64_t>& coefs, size_t p, size_t step) {
  std::vector<int64_t> phase;
  for (size_t t = p; t < coefs.size(); t += step) phase.push_back(coefs[t]);
  while (!phase.empty() && phase.back() == 0) phase.pop_back();
  return phase;
}

/// The input samples a phase of `step` phases can depend on: ceil(taps / step).
inline int32_t PhaseLength(size_t tap_cnt, size_t step) {
  return static_cast<int32_t>((tap_cnt + step - 1) / step);
}

}  // namespace ventaric
