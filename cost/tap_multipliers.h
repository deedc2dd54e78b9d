#pragma once

#include <cstdint>
#include <vector>

#include "cost/sample_mults.h"

namespace ventaric {

/// Multipliers of the reduced input samples while a sum is being built: dense by tap, with the
/// list of taps touched so far, so that clearing and reading cost only what was used.
class TapMultipliers {
 public:
  explicit TapMultipliers(int32_t tap_cnt)
      : values_(static_cast<size_t>(tap_cnt), 0), touched_flag_(static_cast<size_t>(tap_cnt), 0) {}

  void Add(int32_t tap, uint64_t u) {
    const auto t = static_cast<size_t>(tap);
    if (touched_flag_[t] == 0) {
      touched_flag_[t] = 1;
      touched_.push_back(tap);
    }
    values_[t] += u;
  }

  uint64_t operator[](int32_t tap) const { return values_[static_cast<size_t>(tap)]; }
  int32_t size() const { return static_cast<int32_t>(values_.size()); }
  const std::vector<int32_t>& touched() const { return touched_; }

  void Clear() {
    for (int32_t tap : touched_) {
      values_[static_cast<size_t>(tap)] = 0;
      touched_flag_[static_cast<size_t>(tap)] = 0;
    }
    touched_.clear();
  }

  /// The nonzero multipliers, by tap.
  SparseMults Sparse() const {
    SparseMults mults;
    for (int32_t tap : touched_) {
      if (values_[static_cast<size_t>(tap)] != 0) mults.emplace_back(tap, (*this)[tap]);
    }
    return mults;
  }

 private:
  std::vector<uint64_t> values_;
  std::vector<uint8_t> touched_flag_;
  std::vector<int32_t> touched_;
};

}  // namespace ventaric
