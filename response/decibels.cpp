/*
 * Turns magnitude ratios into decibels, singly or as a curve against one reference: a ratio of 10
 * gives 20 dB.
 */
#include "response/decibels.h"

#include <cmath>

namespace ventaric {

double DecibelsOf(double ratio) { return 20 * std::log10(ratio); }

std::vector<double> DecibelCurve(const std::vector<double>& magnitude, double reference) {
  std::vector<double> curve;
  curve.reserve(magnitude.size());
  for (const double m : magnitude) curve.push_back(DecibelsOf(m / reference));
  return curve;
}

}  // namespace ventaric
