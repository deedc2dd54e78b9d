#pragma once

#include <stdexcept>

namespace ventaric {

/// An estimate that had to be abandoned; every record it made has been released.
class AbandonedEstimate : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The DC term of the output offset does not fit in a signed 64-bit integer.
class InvalidFloatingPointOperation : public AbandonedEstimate {
 public:
  InvalidFloatingPointOperation() : AbandonedEstimate("Invalid floating point operation") {}
};

/// The taps would take more work than one estimate is allowed (kEstimateMaskBudget).
class FilterTooLarge : public AbandonedEstimate {
 public:
  FilterTooLarge() : AbandonedEstimate("Filter too large to estimate") {}
};

/// A partial sum of the transposed form would need more than 62 bits.
class TransposedTooWide : public AbandonedEstimate {
 public:
  TransposedTooWide()
      : AbandonedEstimate(
            "Filter too wide for the transposed form: a partial sum needs more than 62 bits") {}
};

}  // namespace ventaric
