#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/tallies.h"

namespace ventaric {

/// Adds cells to an estimate's tallies, which wrap modulo 2^32 like the signed 32-bit counts
/// they are, and remembers whether a tally, counted exactly, ever left the signed 32-bit range.
class TallyCounter {
 public:
  explicit TallyCounter(Tallies& tallies) : tallies_(tallies) {}

  /// Adds `cells` cells of `kind`, each weighing `weight` in the power tally.
  void Add(CellKind kind, uint64_t cells, uint64_t weight) {
    const auto k = static_cast<std::size_t>(kind);
    uint64_t weighted = 0;
    const bool product_wraps = __builtin_mul_overflow(cells, weight, &weighted);
    tallies_.area_cnt[k] = AddWrapping(tallies_.area_cnt[k], static_cast<int32_t>(cells));
    tallies_.power_cnt[k] = AddWrapping(tallies_.power_cnt[k], static_cast<int32_t>(weighted));
    const bool area_fits = AddExactly(exact_area_[k], cells);
    const bool power_fits = !product_wraps && AddExactly(exact_power_[k], weighted);
    wrapped_ = wrapped_ || !area_fits || !power_fits;
  }

  /// Whether a tally left the signed 32-bit range, so that it holds its count modulo 2^32.
  bool wrapped() const { return wrapped_; }

 private:
  static constexpr uint64_t kMaxCount = INT32_MAX;

  // Adds n to an exact total that stays within the signed 32-bit range, or says it cannot.
  static bool AddExactly(uint64_t& total, uint64_t n) {
    if (n > kMaxCount - total) return false;
    total += n;
    return true;
  }

  Tallies& tallies_;
  std::array<uint64_t, 4> exact_area_{};
  std::array<uint64_t, 4> exact_power_{};
  bool wrapped_ = false;
};

}  // namespace ventaric
