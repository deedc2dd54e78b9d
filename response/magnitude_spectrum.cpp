#include "response/magnitude_spectrum.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <complex>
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

/// FFTW keeps its planner's state for the whole process: only fftw_execute may run in several
/// threads at once, so making and destroying a plan take this lock.
std::mutex& PlannerLock() {
  static std::mutex planner;
  return planner;
}

/// A plan of FFTW's for one transform, destroyed with it.
struct PlanDestroy {
  void operator()(fftw_plan_s* plan) const {
    const std::lock_guard lock(PlannerLock());
    fftw_destroy_plan(plan);
  }
};
using Plan = std::unique_ptr<fftw_plan_s, PlanDestroy>;

/// A real-input transform of `in` into `out`. Planned for these buffers each time (a cheap
/// estimate, not a measurement), so that nothing outlives the call.
Plan PlanFor(size_t length, double* in, fftw_complex* out) {
  const std::lock_guard lock(PlannerLock());
  return Plan(fftw_plan_dft_r2c_1d(static_cast<int>(length), in, out, FFTW_ESTIMATE));
}

}  // namespace

std::vector<double> MagnitudeSpectrum(std::span<const double> taps, size_t intervals) {
  const size_t length = 2 * intervals;
  const RealBuffer in(fftw_alloc_real(length));
  const ComplexBuffer out(fftw_alloc_complex(intervals + 1));
  // Planning with an estimate leaves the input alone; it is filled afterwards all the same.
  const Plan plan = PlanFor(length, in.get(), out.get());
  std::fill(in.get(), in.get() + length, 0.0);
  for (size_t n = 0; n < taps.size(); ++n) in[n % length] += taps[n];
  fftw_execute(plan.get());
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
