#include "response/magnitude_spectrum.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>

namespace ventaric {
namespace {

struct FftwFree {
  void operator()(void* p) const { fftw_free(p); }
};
using RealBuffer = std::unique_ptr<double[], FftwFree>;
using ComplexBuffer = std::unique_ptr<fftw_complex[], FftwFree>;

/// FFTW's plan of a real-input transform of `length` points. Making a plan costs about as much
/// as 25 transforms (FFTW computes its twiddle factors then), so each length's plan is made
/// once and kept for the life of the process; a transform runs it on buffers of its own with
/// FFTW's new-array execution. FFTW's planner may not run in two threads at once; executing a
/// plan may.
fftw_plan PlanOf(size_t length) {
  static std::mutex mutex;
  // Never destroyed, like the plans it holds.
  static auto& plans = *new std::map<size_t, fftw_plan>;
  const std::lock_guard lock(mutex);
  auto [entry, added] = plans.try_emplace(length, nullptr);
  if (added) {
    const RealBuffer in(fftw_alloc_real(length));
    const ComplexBuffer out(fftw_alloc_complex(length / 2 + 1));
    entry->second =
        fftw_plan_dft_r2c_1d(static_cast<int>(length), in.get(), out.get(), FFTW_ESTIMATE);
  }
  return entry->second;
}

}  // namespace

std::vector<double> MagnitudeSpectrum(std::span<const double> taps, size_t intervals) {
  const size_t length = 2 * intervals;
  const fftw_plan plan = PlanOf(length);
  const RealBuffer in(fftw_alloc_real(length));
  const ComplexBuffer out(fftw_alloc_complex(intervals + 1));
  std::fill(in.get(), in.get() + length, 0.0);
  for (size_t n = 0; n < taps.size(); ++n) in[n % length] += taps[n];
  fftw_execute_dft_r2c(plan, in.get(), out.get());
  std::vector<double> magnitude(intervals + 1);
  for (size_t k = 0; k <= intervals; ++k) {
    magnitude[k] = std::sqrt(out[k][0] * out[k][0] + out[k][1] * out[k][1]);
  }
  return magnitude;
}

double MagnitudeAt(std::span<const double> taps, double frequency) {
  std::complex<double> sum = 0;
  const double omega = 2 * std::numbers::pi * frequency;
  for (size_t n = 0; n < taps.size(); ++n) {
    sum += taps[n] * std::polar(1.0, -omega * static_cast<double>(n));
  }
  return std::abs(sum);
}

}  // namespace ventaric
