#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "engine/encode_digits.h"
#include "engine/pattern_budget.h"
#include "engine/pattern_walker.h"
#include "engine/tap_budget.h"
#include "estimate/calculate.h"
#include "fuzz/fuzz_check.h"
#include "model/estimate_error.h"

namespace {

// Reads the fuzzer's bytes as filter parameters; missing bytes read as zero.
class ParamReader {
 public:
  ParamReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool empty() const { return pos_ >= size_; }

  uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }

  // An integer of 1, 2, 4 or 8 little-endian bytes, as a control byte picks, sign-extended, so
  // that small values are as likely as the 64-bit extremes.
  int64_t Integer() {
    const size_t bytes = size_t{1} << (Byte() & 3U);
    uint64_t value = 0;
    for (size_t i = 0; i < bytes; ++i) value |= uint64_t{Byte()} << (8 * i);
    const unsigned unused = static_cast<unsigned>(64 - 8 * bytes);
    return static_cast<int64_t>(value << unused) >> unused;
  }

  // Mostly a multiple of 1/8 near zero, sometimes any finite double (the parsers give no NaN).
  double Real() {
    const auto small = static_cast<int8_t>(Byte());
    if (small != INT8_MIN) return small / 8.0;
    const int64_t bits = Integer();
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return std::isfinite(value) ? value : 0.0;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

ventaric::FilterParams ReadParams(const uint8_t* data, size_t size) {
  ParamReader reader(data, size);
  ventaric::FilterParams params;
  params.in_min = reader.Integer();
  params.in_max = reader.Integer();
  params.add_term = reader.Integer();
  params.dc_gain = reader.Real();
  params.decim = 1 + reader.Byte() % 16;
  while (!reader.empty()) params.coefs.push_back(reader.Integer());
  return params;
}

// The taps that the estimate keeps: from the first to the last nonzero coefficient.
std::span<const int64_t> Taps(const std::vector<int64_t>& coefs) {
  const auto nonzero = [](int64_t c) { return c != 0; };
  const auto last = std::find_if(coefs.rbegin(), coefs.rend(), nonzero).base();
  const auto first = std::find_if(coefs.begin(), last, nonzero);
  return {first, last};
}

// Filters near the budget take many seconds under the sanitizers; they run the same code as
// smaller ones, so they are not estimated.
constexpr uint64_t kFuzzPatterns = uint64_t{1} << 16;

uint64_t Patterns(std::span<const int64_t> taps) {
  uint64_t patterns = 0;
  for (const int64_t c : taps) patterns += ventaric::PatternCount(ventaric::EncodeDigits(c).size());
  return patterns;
}

}  // namespace

// Any filter parameters: the estimate gives tallies or is abandoned for a stated reason, refuses
// exactly the filters beyond its tap and pattern budgets, gives the same tallies twice, and
// weighs only the flip-flops by the decimation.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ventaric::FilterParams params = ReadParams(data, size);
  const std::span<const int64_t> taps = Taps(params.coefs);
  const uint64_t patterns = Patterns(taps);
  const bool within_budget = taps.size() * ventaric::kTapWork <= ventaric::kEstimateMaskBudget &&
                             patterns <= ventaric::kEstimateMaskBudget;
  if (within_budget && patterns > kFuzzPatterns) return 0;
  ventaric::Tallies tallies;
  try {
    tallies = ventaric::Calculate(params);
  } catch (const ventaric::FilterTooLarge&) {
    VENTARIC_FUZZ_CHECK(!within_budget);
    return 0;
  } catch (const ventaric::InvalidFloatingPointOperation&) {
    VENTARIC_FUZZ_CHECK(within_budget);
    return 0;
  }
  VENTARIC_FUZZ_CHECK(within_budget);
  VENTARIC_FUZZ_CHECK(ventaric::Calculate(params) == tallies);
  for (const size_t kind : {size_t{ventaric::kInv}, size_t{ventaric::kHa}, size_t{ventaric::kFa}}) {
    VENTARIC_FUZZ_CHECK(tallies.area_cnt[kind] == tallies.power_cnt[kind]);
  }
  if (params.decim == 1) VENTARIC_FUZZ_CHECK(tallies.area_cnt == tallies.power_cnt);
  return 0;
}
