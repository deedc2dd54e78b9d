#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "cost/sample_mults.h"
#include "cost/tap_multipliers.h"

namespace ventaric {

/// The multipliers of a sum while it is being built: single samples and short sums merged
/// sample by sample, longer sums kept as shared pieces as long as their samples lie apart from
/// everything else, so that the sum's totals follow from theirs.
class MultAccumulator {
 public:
  explicit MultAccumulator(int32_t sample_cnt) : merged_(sample_cnt) {}

  void Clear() {
    merged_.Clear();
    pieces_.clear();
  }

  /// Adds u to the multiplier of `sample`.
  void AddSample(int32_t sample, uint64_t u) { merged_.Add(sample, u); }

  /// Adds the multipliers `m` of the sum at position `sum`, shifted left by `shift` and negated
  /// when `negative`; `mults_of(s)` gives the multipliers of the earlier sum s.
  template <typename MultsOf>
  void AddSum(int32_t sum, const SampleMults& m, uint8_t shift, bool negative,
              const MultsOf& mults_of) {
    if (m.empty()) return;
    if (m.Short() || m.bits + shift > 63) {
      Merge(m, shift, negative, mults_of);
      return;
    }
    pieces_.push_back({{sum, 0, shift, negative},
                       m.totals.Scaled(shift, negative),
                       m.first,
                       m.last,
                       static_cast<uint8_t>(m.bits + shift)});
  }

  /// The totals of the sum's multipliers. Pieces whose samples meet another's, or the merged
  /// samples', are merged first, so that every sample's multiplier is held in one place.
  template <typename MultsOf>
  MultTotals Totals(const MultsOf& mults_of) {
    if (Overlapping()) MergePieces(mults_of);
    MultTotals totals;
    for (const int32_t sample : merged_.touched()) totals.Add(merged_[sample]);
    for (const Piece& piece : pieces_) totals += piece.totals;
    return totals;
  }

  /// The sum's multipliers, with their totals.
  template <typename MultsOf>
  SampleMults Resolve(const MultsOf& mults_of) {
    SampleMults m;
    m.totals = Totals(mults_of);
    m.own = merged_.Sparse();
    for (const auto& [sample, mult] : m.own) Include(m, {sample, sample}, MagnitudeBits(mult));
    for (const Piece& piece : pieces_) {
      m.pieces.push_back(piece.share);
      Include(m, {piece.first, piece.last}, piece.bits);
    }
    return m;
  }

 private:
  struct Piece {
    MultPiece share;
    MultTotals totals;
    int32_t first;
    int32_t last;
    uint8_t bits;
  };

  struct Span {
    int32_t first;
    int32_t last;
  };

  static void Include(SampleMults& m, Span span, uint8_t bits) {
    if (m.empty()) {
      m.first = span.first;
      m.last = span.last;
    } else {
      m.first = std::min(m.first, span.first);
      m.last = std::max(m.last, span.last);
    }
    m.bits = std::max(m.bits, bits);
  }

  template <typename MultsOf>
  void Merge(const SampleMults& m, uint8_t shift, bool negative, const MultsOf& mults_of) {
    ForEachMult(m, mults_of, [&](int32_t sample, uint64_t mult) {
      merged_.Add(sample, ScaledMult(mult, shift, negative));
    });
  }

  template <typename MultsOf>
  void MergePieces(const MultsOf& mults_of) {
    for (const Piece& piece : pieces_) {
      Merge(mults_of(piece.share.sum), piece.share.shift, piece.share.negative, mults_of);
    }
    pieces_.clear();
  }

  // Whether any two of the pieces and the merged samples share a sample interval.
  bool Overlapping() {
    if (pieces_.empty()) return false;
    std::vector<Span> spans;
    spans.reserve(pieces_.size() + 1);
    for (const Piece& piece : pieces_) spans.push_back({piece.first, piece.last});
    if (!merged_.touched().empty()) {
      const auto [lo, hi] = std::minmax_element(merged_.touched().begin(), merged_.touched().end());
      spans.push_back({*lo, *hi});
    }
    std::sort(spans.begin(), spans.end(),
              [](const Span& a, const Span& b) { return a.first < b.first; });
    for (size_t i = 1; i < spans.size(); ++i) {
      if (spans[i].first <= spans[i - 1].last) return true;
    }
    return false;
  }

  TapMultipliers merged_;
  std::vector<Piece> pieces_;
};

}  // namespace ventaric
