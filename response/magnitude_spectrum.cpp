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

// FFTW's planner keeps state of its own and may not run in two threads at once; executing a plan
// may.
std::mutex& PlannerMutex() {
  static std::mutex mutex;
  return mutex;
}

/// A plan of one transform over its own buffers, made and destroyed under the planner's lock.
class RealTransform {
 public:
  explicit RealTransform(size_t length)
      : in_(fftw_alloc_real(length)), out_(fftw_alloc_complex(length / 2 + 1)) {
    const std::lock_guard lock(PlannerMutex());
    plan_ = fftw_plan_dft_r2c_1d(static_cast<int>(length), in_.get(), out_.get(), FFTW_ESTIMATE);
  }
  ~RealTransform() {
    const std::lock_guard lock(PlannerMutex());
    fftw_destroy_plan(plan_);
  }
  RealTransform(const RealTransform&) = delete;
  RealTransform& operator=(const RealTransform&) = delete;

  double* input() { return in_.get(); }
  const fftw_complex* Run() {
    fftw_execute(plan_);
    return out_.get();
  }

 private:
  RealBuffer in_;
  ComplexBuffer out_;
  fftw_plan plan_ = nullptr;
};

}  // namespace

std::vector<double> MagnitudeSpectrum(std::span<const double> taps, size_t intervals) {
  const size_t length = 2 * intervals;
  RealTransform transform(length);
  double* in = transform.input();
  std::fill(in, in + length, 0.0);
  for (size_t n = 0; n < taps.size(); ++n) in[n % length] += taps[n];
  const fftw_complex* out = transform.Run();
  std::vector<double> magnitude(intervals + 1);
  for (size_t k = 0; k <= intervals; ++k) magnitude[k] = std::hypot(out[k][0], out[k][1]);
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
