#pragma once

#include <stdexcept>
#include <string>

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

/// A sum of a form that is counted as the circuit builds it would need more than 62 bits.
class SumTooWide : public AbandonedEstimate {
 public:
  explicit SumTooWide(const std::string& form_name)
      : AbandonedEstimate("Filter too wide for the " + form_name +
                          " form: a partial sum needs more than 62 bits") {}
};

/// A weighted count of a form counted exactly would leave the signed 32-bit range: cells that
/// work once per input sample weigh decim per output sample.
class WeightsTooLarge : public AbandonedEstimate {
 public:
  explicit WeightsTooLarge(const std::string& form_name)
      : AbandonedEstimate("Decimation too large for the " + form_name +
                          " form: a weighted count exceeds 2147483647") {}
};

/// No pipelining of a form meets the clock asked for; the message says how near it comes.
class ClockOutOfReach : public AbandonedEstimate {
 public:
  using AbandonedEstimate::AbandonedEstimate;
};

/// A form that needs a symmetric or antisymmetric filter was asked of one that is neither; the
/// message says which taps break the symmetry.
class NotSymmetric : public AbandonedEstimate {
 public:
  explicit NotSymmetric(const std::string& form_name, const std::string& fault)
      : AbandonedEstimate("Filter not symmetric, as the " + form_name + " form needs: " + fault) {}
};

/// The output bits asked for cannot be kept: more than the full-precision output has, or too
/// few for the rounding.
/// Decimation and interpolation both above 1: a filter changes its rate one way.
class RatesConflict : public AbandonedEstimate {
 public:
  RatesConflict()
      : AbandonedEstimate("Decimation and interpolation together: one of them must be 1") {}
};

/// Pipelining asked of an interpolator, which is built without pipeline registers.
class InterpolatorNotPipelined : public AbandonedEstimate {
 public:
  InterpolatorNotPipelined() : AbandonedEstimate("An interpolator is not pipelined") {}
};

class OutputBitsOutOfRange : public AbandonedEstimate {
 public:
  using AbandonedEstimate::AbandonedEstimate;
  OutputBitsOutOfRange(int bits, int full_width)
      : AbandonedEstimate("Output bits " + std::to_string(bits) +
                          " exceed the full output width of " + std::to_string(full_width) +
                          " bits") {}
};

/// No pruning of the partial-sum registers meets the error asked for: the output's rounding alone
/// errs by more.
class PruneOutOfReach : public OutputBitsOutOfRange {
 public:
  using OutputBitsOutOfRange::OutputBitsOutOfRange;
};

}  // namespace ventaric
