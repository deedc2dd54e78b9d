#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace ventaric {

/// How the taps of a filter mirror each other around its middle.
enum class Symmetry : uint8_t {
  kSymmetric,      ///< c[t] = c[T-1-t] for every tap
  kAntisymmetric,  ///< c[t] = -c[T-1-t] for every tap (so a middle tap is 0)
  kNone,
};

/// What the taps' symmetry is and, when they have none, which taps break it.
struct SymmetryCheck {
  Symmetry symmetry = Symmetry::kNone;
  std::string fault;  ///< "taps 1 and 5 are 3 and 4", or empty
};

/// The symmetry of `coefs` (the trimmed taps, the first one nonzero): the first pair sets the
/// sense that every other pair must keep. No tap, or one, is symmetric.
SymmetryCheck CheckSymmetry(std::span<const int64_t> coefs);

}  // namespace ventaric
