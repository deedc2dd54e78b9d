#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "cost/mult_totals.h"
#include "cost/word_width.h"

namespace ventaric {

/// Nonzero multipliers of the reduced input samples: (sample, multiplier), multipliers wrapping
/// modulo 2^64. Samples not listed have multiplier 0.
using SparseMults = std::vector<std::pair<int32_t, uint64_t>>;

/// An earlier sum's multipliers as part of a later sum's: every sample `delay` older, every
/// multiplier shifted left by `shift` and negated when `negative`.
struct MultPiece {
  int32_t sum = 0;  ///< the earlier sum's position
  int32_t delay = 0;
  uint8_t shift = 0;
  bool negative = false;

  friend bool operator==(const MultPiece&, const MultPiece&) = default;
};

/// The multipliers of the input samples in a sum: those it holds itself and those it shares
/// with earlier sums, each sample in at most one place. Sharing keeps a chain of sums (each one
/// an earlier one, delayed, plus a few samples) linear in its length.
struct SampleMults {
  SparseMults own;                ///< multipliers held here
  std::vector<MultPiece> pieces;  ///< multipliers of earlier sums, on samples apart from `own`
  MultTotals totals;              ///< of every multiplier, own and shared
  int32_t first = 0;              ///< every nonzero multiplier's sample lies in first..last
  int32_t last = -1;
  uint8_t bits = 0;  ///< no multiplier's magnitude (as a signed 64-bit value) needs more bits

  bool empty() const { return last < first; }
  /// Whether it is a few multipliers of its own, cheaper copied than shared.
  bool Short() const { return pieces.empty() && own.size() <= 8; }

  friend bool operator==(const SampleMults&, const SampleMults&) = default;
};

/// Bits of the magnitude of m read as a signed 64-bit value (64 for -2^63).
inline uint8_t MagnitudeBits(uint64_t m) {
  const uint64_t magnitude = static_cast<int64_t>(m) < 0 ? 0 - m : m;
  return static_cast<uint8_t>(std::bit_width(magnitude));
}

/// m shifted left by `shift` and negated when `negative`, modulo 2^64.
inline uint64_t ScaledMult(uint64_t m, unsigned shift, bool negative) {
  const uint64_t shifted = ShiftLeft(m, shift);
  return negative ? 0 - shifted : shifted;
}

/// Calls visit(sample, multiplier) for every multiplier of `m`, its pieces expanded through
/// `mults_of(sum)` (the SampleMults of an earlier sum) without recursion, so that a chain of any
/// length is walked in constant stack. Every sample comes at most once.
template <typename MultsOf, typename Visit>
void ForEachMult(const SampleMults& m, const MultsOf& mults_of, Visit&& visit) {
  struct Frame {
    const SampleMults* mults;
    int32_t delay;
    unsigned shift;
    bool negative;
  };
  std::vector<Frame> pending{{&m, 0, 0, false}};
  while (!pending.empty()) {
    const Frame f = pending.back();
    pending.pop_back();
    for (const auto& [sample, mult] : f.mults->own) {
      visit(sample + f.delay, ScaledMult(mult, f.shift, f.negative));
    }
    for (const MultPiece& piece : f.mults->pieces) {
      pending.push_back({&mults_of(piece.sum), f.delay + piece.delay,
                         std::min(64U, f.shift + piece.shift), f.negative != piece.negative});
    }
  }
}

/// Every nonzero multiplier of `m`, its own first, then its pieces' expanded.
template <typename MultsOf>
SparseMults ExpandMults(const SampleMults& m, const MultsOf& mults_of) {
  SparseMults mults;
  ForEachMult(m, mults_of, [&](int32_t sample, uint64_t mult) {
    if (mult != 0) mults.emplace_back(sample, mult);
  });
  return mults;
}

/// The multipliers of a register of a sum: the sum's (at position `sum`), every sample `delay`
/// older. A short list of its own is copied; anything else is shared as one piece.
inline SampleMults DelayedMults(const SampleMults& source, int32_t sum, int32_t delay) {
  SampleMults delayed;
  if (source.Short()) {
    for (const auto& [sample, mult] : source.own) delayed.own.emplace_back(sample + delay, mult);
  } else if (!source.empty()) {
    delayed.pieces.push_back({sum, delay, 0, false});
  }
  delayed.totals = source.totals;
  delayed.first = source.first + delay;
  delayed.last = source.last + delay;
  delayed.bits = source.bits;
  return delayed;
}

}  // namespace ventaric
