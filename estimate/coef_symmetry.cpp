#include "estimate/coef_symmetry.h"

namespace ventaric {

namespace {

std::string PairText(std::span<const int64_t> coefs, size_t t) {
  const size_t mirror = coefs.size() - 1 - t;
  if (t == mirror) {
    return "tap " + std::to_string(t) + " is " + std::to_string(coefs[t]) +
           ", not 0 as the middle of an antisymmetric filter";
  }
  return "taps " + std::to_string(t) + " and " + std::to_string(mirror) + " are " +
         std::to_string(coefs[t]) + " and " + std::to_string(coefs[mirror]);
}

// Whether taps t and T-1-t keep the sense; the sum is taken in uint64_t, so -2^63 is no fault.
bool Keeps(std::span<const int64_t> coefs, size_t t, Symmetry sense) {
  const auto a = static_cast<uint64_t>(coefs[t]);
  const auto b = static_cast<uint64_t>(coefs[coefs.size() - 1 - t]);
  return sense == Symmetry::kSymmetric ? a == b : a + b == 0;
}

}  // namespace

SymmetryCheck CheckSymmetry(std::span<const int64_t> coefs) {
  if (coefs.size() <= 1) return {Symmetry::kSymmetric, ""};
  Symmetry sense = Symmetry::kNone;
  if (Keeps(coefs, 0, Symmetry::kSymmetric)) sense = Symmetry::kSymmetric;
  if (Keeps(coefs, 0, Symmetry::kAntisymmetric)) sense = Symmetry::kAntisymmetric;
  if (sense == Symmetry::kNone) return {Symmetry::kNone, PairText(coefs, 0)};
  const char* kept = sense == Symmetry::kSymmetric ? "equal" : "opposite";
  for (size_t t = 1; t <= (coefs.size() - 1) / 2; ++t) {
    if (Keeps(coefs, t, sense)) continue;
    if (t == coefs.size() - 1 - t) return {Symmetry::kNone, PairText(coefs, t)};
    return {Symmetry::kNone, PairText(coefs, t) + ", not " + kept + " as taps 0 and " +
                                 std::to_string(coefs.size() - 1) + " are"};
  }
  return {sense, ""};
}

}  // namespace ventaric
