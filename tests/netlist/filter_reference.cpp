#include "filter_reference.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ventaric {

// {0, 3, 0, 5, 0} gives {3, 0, 5}: zeros in the middle stay. If all are zero, last reaches 0 and
// the result is empty.
std::vector<int64_t> TrimZeros(const std::vector<int64_t>& coefs) {
  size_t first = 0;
  size_t last = coefs.size();
  while (last > 0 && coefs[last - 1] == 0) --last;
  while (first < last && coefs[first] == 0) ++first;
  return {coefs.begin() + static_cast<std::ptrdiff_t>(first),
          coefs.begin() + static_cast<std::ptrdiff_t>(last)};
}

int64_t DcTerm(const FilterParams& params) {
  uint64_t sum = 0;
  for (const int64_t c : TrimZeros(params.coefs)) sum += static_cast<uint64_t>(c);
  const long double product = static_cast<long double>(static_cast<int64_t>(sum)) *
                              static_cast<long double>(params.dc_gain);
  // With the default rounding mode a sum of 5 and a gain of 0.5 give 2.5, which becomes 2.
  return static_cast<int64_t>(std::nearbyint(product));
}

namespace {

std::vector<int64_t> Segments(int64_t lo, int64_t hi, size_t length, std::mt19937_64& rng) {
  std::vector<int64_t> x;
  const auto fill = [&](auto value_at) {
    for (size_t i = 0; i < length; ++i) x.push_back(value_at(i));
  };
  fill([&](size_t) { return lo; });
  fill([&](size_t) { return hi; });
  fill([&](size_t i) { return i % 2 == 0 ? lo : hi; });
  fill([&](size_t i) { return i == length / 2 ? hi : lo; });
  fill([&](size_t i) { return i == length / 2 ? lo : hi; });
  std::uniform_int_distribution<int64_t> any(lo, hi);
  fill([&](size_t) { return any(rng); });
  // About half of the samples are the minimum, the others random.
  fill([&](size_t) { return any(rng) % 2 == 0 ? lo : any(rng); });
  return x;
}

// The sum of one phase of a pruned chain, from its last tap down to tap p: each register's sum
// truncated to a multiple of 2^drop.
int64_t PhaseSum(const std::vector<int64_t>& taps, const PrunedChain& chain,
                 const std::vector<int64_t>& x, size_t k, size_t p) {
  int64_t sum = 0;
  size_t t = p;
  while (t + chain.step < taps.size()) t += chain.step;
  for (;; t -= chain.step) {
    sum += taps[t] * x[k - t];
    if (t < chain.step) return sum;
    const int drop = t < chain.drops.size() ? chain.drops[t] : 0;
    sum = (sum >> drop) * (int64_t{1} << drop);
  }
}

// The output of a filter whose newest sample is x[k], wrapping modulo 2^64 without pruning.
uint64_t OutputAt(const std::vector<int64_t>& taps, const std::vector<int64_t>& x, size_t k,
                  uint64_t constant, const PrunedChain& chain) {
  uint64_t y = constant;
  if (!chain.drops.empty()) {
    for (size_t p = 0; p < chain.step && p < taps.size(); ++p) {
      y += static_cast<uint64_t>(PhaseSum(taps, chain, x, k, p));
    }
    return y;
  }
  for (size_t t = 0; t < taps.size(); ++t) {
    y += static_cast<uint64_t>(taps[t]) * static_cast<uint64_t>(x[k - t]);
  }
  return y;
}

// The least and the greatest output of taps on samples in the parameters' range.
std::pair<int64_t, int64_t> OutputBounds(const FilterParams& params,
                                         const std::vector<int64_t>& taps, int64_t constant) {
  const int64_t lo = std::min(params.in_min, params.in_max);
  const int64_t hi = std::max(params.in_min, params.in_max);
  int64_t min = constant;
  int64_t max = constant;
  for (const int64_t c : taps) {
    min += c * (c >= 0 ? lo : hi);
    max += c * (c >= 0 ? hi : lo);
  }
  return {min, max};
}

// The bounds of an interpolator's outputs: of every phase's taps c[q], c[q + L] ... together.
std::pair<int64_t, int64_t> InterpolatorBounds(const FilterParams& params,
                                               const std::vector<int64_t>& taps, int64_t constant) {
  const auto l = static_cast<size_t>(params.interp);
  std::pair<int64_t, int64_t> bounds{constant, constant};
  for (size_t q = 0; q < l; ++q) {
    std::vector<int64_t> phase;
    for (size_t t = q; t < taps.size(); t += l) phase.push_back(taps[t]);
    const auto [min, max] = OutputBounds(params, phase, constant);
    bounds = {q == 0 ? min : std::min(bounds.first, min),
              q == 0 ? max : std::max(bounds.second, max)};
  }
  return bounds;
}

// The bits of the full output word: the fewest that hold every output, two's complement when
// one is negative.
int FullWidth(const FilterParams& params, const std::vector<int64_t>& taps, int64_t constant) {
  const auto [min, max] = params.interp > 1 ? InterpolatorBounds(params, taps, constant)
                                            : OutputBounds(params, taps, constant);
  int w = 1;
  if (min < 0) {
    while (min < -(int64_t{1} << (w - 1)) || max >= (int64_t{1} << (w - 1))) ++w;
  } else {
    while (max >= (int64_t{1} << w)) ++w;
  }
  return w;
}

// The output y with its `drop` low bits dropped, rounded as asked.
int64_t Rounded(int64_t y, int drop, Rounding rounding) {
  if (drop == 0) return y;
  const int64_t kept = y >> drop;
  const int64_t rest = y - kept * (int64_t{1} << drop);
  const int64_t half = int64_t{1} << (drop - 1);
  switch (rounding) {
    case Rounding::kTruncate:
      return kept;
    case Rounding::kRound:
      return rest >= half ? kept + 1 : kept;
    case Rounding::kConvergent:
      return rest > half || (rest == half && kept % 2 != 0) ? kept + 1 : kept;
  }
  return kept;
}

// The output the filter shows: y cut to the parameters' output bits.
uint64_t KeptOutput(const FilterParams& params, const std::vector<int64_t>& taps, uint64_t y) {
  if (params.output_bits == 0) return y;
  const auto constant = static_cast<int64_t>(static_cast<uint64_t>(params.add_term) +
                                             static_cast<uint64_t>(DcTerm(params)));
  const int drop = FullWidth(params, taps, constant) - params.output_bits;
  return static_cast<uint64_t>(Rounded(static_cast<int64_t>(y), drop, params.rounding));
}

}  // namespace

std::optional<int64_t> ClearedSample(const FilterParams& params) {
  const int64_t lo = std::min(params.in_min, params.in_max);
  const int64_t hi = std::max(params.in_min, params.in_max);
  const auto power_of_two = [](int64_t v) { return v > 0 && (v & (v - 1)) == 0; };
  if (lo == 0 && power_of_two(hi + 1)) return lo;
  if (lo < 0 && hi == -lo - 1 && power_of_two(-lo)) return lo;
  return std::nullopt;
}

Stimulus AfterReset(const FilterParams& params, Stimulus s, int64_t cleared,
                    const PrunedChain& chain) {
  const std::vector<int64_t> taps = TrimZeros(params.coefs);
  const uint64_t constant =
      static_cast<uint64_t>(params.add_term) + static_cast<uint64_t>(DcTerm(params));
  std::vector<int64_t> history(taps.size(), cleared);  // cycle 0's sample is the reset's
  history.insert(history.end(), s.x.begin() + 1, s.x.end());
  for (size_t j = 0; j < s.x.size(); ++j) {
    s.expected[j] =
        KeptOutput(params, taps, OutputAt(taps, history, j + taps.size() - 1, constant, chain));
  }
  s.first_checked = 1;
  return s;
}

Stimulus InterpolatorStimulus(const FilterParams& params, std::mt19937_64& rng,
                              std::optional<int64_t> cleared, const PrunedChain& chain) {
  const std::vector<int64_t> taps = TrimZeros(params.coefs);
  const auto l = static_cast<size_t>(params.interp);
  const size_t phase_taps = (taps.size() + l - 1) / l;
  const int64_t lo = std::min(params.in_min, params.in_max);
  const int64_t hi = std::max(params.in_min, params.in_max);
  const std::vector<int64_t> samples = Segments(lo, hi, phase_taps + 4, rng);
  std::uniform_int_distribution<int64_t> any(lo, hi);
  const uint64_t constant =
      static_cast<uint64_t>(params.add_term) + static_cast<uint64_t>(DcTerm(params));
  // The samples the filter works on: a reset in cycle 0 takes the place of sample 0 and of all
  // before it; without one the filter is checked once its registers hold known samples.
  const size_t history = cleared ? taps.size() : 0;
  std::vector<int64_t> known(history, cleared.value_or(0));
  known.insert(known.end(), samples.begin(), samples.end());
  if (cleared) known[history] = *cleared;
  // Sample m upsampled: u[n] is sample n / L where L divides n, else 0.
  std::vector<int64_t> up(known.size() * l, 0);
  for (size_t m = 0; m < known.size(); ++m) up[m * l] = known[m];
  Stimulus s;
  const size_t cycles = samples.size() * l;
  // x is read only when x_valid is high, in the cycles j with j mod L = 0; other cycles carry
  // any sample, which the filter must ignore.
  for (size_t j = 0; j < cycles; ++j) s.x.push_back(j % l == 0 ? samples[j / l] : any(rng));
  // Output n of the upsampled filter shows in cycle n + 1.
  s.first_checked = cleared ? 1 : (phase_taps > 0 ? (phase_taps - 1) * l + 1 : 1);
  s.expected.push_back(0);
  for (size_t n = 0; n + 1 < cycles; ++n) {
    const size_t at = n + history * l;
    uint64_t y = constant;
    if (!chain.drops.empty()) {
      // Output n is phase n mod L's chain; before its registers hold samples it is not checked.
      const bool filled = at / l + 1 >= phase_taps;
      if (filled) y += static_cast<uint64_t>(PhaseSum(taps, chain, up, at, at % l));
      s.expected.push_back(filled ? KeptOutput(params, taps, y) : 0);
      continue;
    }
    // Before the first sample, only zeros of the upsampling reach a checked output.
    for (size_t t = 0; t < taps.size() && t <= at; ++t) {
      y += static_cast<uint64_t>(taps[t]) * static_cast<uint64_t>(up[at - t]);
    }
    s.expected.push_back(KeptOutput(params, taps, y));
  }
  return s;
}

Stimulus MakeStimulus(const FilterParams& params, std::mt19937_64& rng, const PrunedChain& chain) {
  if (params.interp > 1) return InterpolatorStimulus(params, rng, std::nullopt, chain);
  const std::vector<int64_t> taps = TrimZeros(params.coefs);
  const auto d = static_cast<size_t>(params.decim);
  const int64_t lo = std::min(params.in_min, params.in_max);
  const int64_t hi = std::max(params.in_min, params.in_max);
  Stimulus s;
  s.x = Segments(lo, hi, (taps.size() + 2) * d + 8, rng);
  const uint64_t constant =
      static_cast<uint64_t>(params.add_term) + static_cast<uint64_t>(DcTerm(params));
  const size_t fill = taps.empty() ? 0 : taps.size() - 1;
  s.first_checked = s.x.size();
  for (size_t j = 0; j < s.x.size(); ++j) {
    // The newest sample of the output shown in cycle j.
    const bool loaded = d == 1 || j >= d;
    const size_t k = d == 1 ? j : j - 1 - (j - d) % d;
    if (loaded && k >= fill && s.first_checked == s.x.size()) s.first_checked = j;
    s.expected.push_back(loaded && k >= fill
                             ? KeptOutput(params, taps, OutputAt(taps, s.x, k, constant, chain))
                             : 0);
  }
  return s;
}

}  // namespace ventaric
