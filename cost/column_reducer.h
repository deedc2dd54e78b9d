#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "cost/input_word.h"
#include "cost/mult_accumulator.h"
#include "cost/sum_range.h"
#include "cost/word_width.h"
#include "model/adder_graph.h"
#include "model/output_rounding.h"
#include "model/tallies.h"

namespace ventaric {

/// Where the word of a term's source node comes from: one input sample, or an earlier sum.
struct TermSource {
  int32_t sample = -1;
  int32_t sum = -1;
};

/// The term sources of every node of a graph, by node: a compact table that the reduction of
/// long sums walks instead of the nodes.
inline std::vector<TermSource> TermSources(const AdderGraph& graph) {
  std::vector<TermSource> sources;
  sources.reserve(graph.nodes.size());
  for (const GraphNode& node : graph.nodes) sources.push_back({node.sample, node.sum});
  return sources;
}

/// Reduces the bit columns of multi-operand adders, one adder (the target) at a time: full adders
/// on three bits and half adders on two, each cell taking the bits of its column that arrive
/// first and sending its carry into the next column; subtracted terms are summed apart and their
/// sum is inverted into the added columns; a column that holds a constant one begins with an
/// inverter (one plus a bit b is the sum NOT b, carry b). `rules` says how the constants and
/// widths are kept (see SumRules).
///
/// What a cell is belongs to the Sink: the counting tallies cells and depths, the netlist builds
/// cells and wires. A Sink gives
/// - `Bit`, `Column` (Add, TakeShallowest, size, empty, Clear) and `Target` (with `mults` and
///   `bias`, which the reducer keeps);
/// - Begin(target), PlaceSample(columns, node, shift), PlaceSum(columns, earlier, shift);
/// - AddCell(kind, subtracted, col, inputs, n) -> {sum, carry}, AddInverter(col, bit) -> bit;
/// - SetWord(range), SetColumn(col, column, constant_one) and SumDoesNotFit();
/// - CountsOnly(): cells follow from the columns' sizes alone (then Column also has
///   AddUntracked / TakeUntracked and the Sink CountCells(kind, n)).
template <typename Sink>
class ColumnReducer {
 public:
  using Bit = typename Sink::Bit;
  using Column = typename Sink::Column;
  using Target = typename Sink::Target;

  /// `sample_cnt`: how many input samples a sum can depend on.
  ColumnReducer(const InputWord& word, int32_t sample_cnt, SumRules rules, Sink& sink)
      : word_(word), rules_(rules), sink_(sink), target_mults_(sample_cnt), neg_mults_(sample_cnt) {
    for (Column& col : pos_cols_) sink_.Prepare(col);
    for (Column& col : neg_cols_) sink_.Prepare(col);
  }

  /// Reduces the sum of `terms` into `target`. A term's source is a node whose entry in
  /// `sources` names the input sample its word holds, or the sum whose output is sums[sum].
  /// With `aligned` above 0, a constant below 2^aligned joins the sum (as constant ones) so that
  /// the word and the sum's value agree in their low `aligned` bits: a register that drops
  /// those bits of the word then truncates the value.
  void ReduceSum(std::span<const GraphTerm> terms, std::span<const TermSource> sources,
                 const std::vector<Target>& sums, Target& target, uint8_t aligned = 0) {
    PlaceTerms(terms, sources, sums, target);
    ResolveNeg(sums, target);
    const uint64_t constant =
        aligned > 0 ? AlignConstant(target_mults_.Totals(MultsOf{sums}), target.bias, aligned) : 0;
    target.bias -= constant;
    ReduceColumns(sums, target, constant);
  }

  /// Reduces the output sum as ReduceSum does, with the offset `out_offset` folded in: once the
  /// subtracted sum is inverted, the offset plus the sum's constant is added as constant ones
  /// (and taken off the constant). The input word's output cut adds its rounding constant the
  /// same way, and rounding half to even clears the kept LSB on a tie. Gives the constant added.
  uint64_t ReduceOutput(std::span<const GraphTerm> terms, std::span<const TermSource> sources,
                        const std::vector<Target>& sums, uint64_t out_offset, Target& target) {
    PlaceTerms(terms, sources, sums, target);
    ResolveNeg(sums, target);
    const OutputCut& cut = word_.out_cut;
    const uint64_t offset = out_offset + cut.Constant() + target.bias;
    target.bias -= offset;
    ReduceColumns(sums, target, offset, cut.ClearsOnTie() ? cut.drop : uint8_t{0});
    return offset;
  }

 private:
  using Columns = std::array<Column, 64>;

  // The multipliers of the earlier sums, by position.
  struct MultsOf {
    const std::vector<Target>& sums;
    const SampleMults& operator()(int32_t sum) const {
      return sums[static_cast<size_t>(sum)].mults;
    }
  };

  // The low `bits` of the sum's value minus its word: the value is the word plus its bias plus
  // in_base times the multipliers' total, as every reduced sample is the sample minus in_base.
  uint64_t AlignConstant(const MultTotals& m, uint64_t bias, uint8_t bits) const {
    const auto total = static_cast<uint64_t>(m.pos + m.neg);
    return (bias + static_cast<uint64_t>(word_.in_base) * total) & LowBits(bits);
  }

  void PlaceTerms(std::span<const GraphTerm> terms, std::span<const TermSource> sources,
                  const std::vector<Target>& sums, Target& target) {
    Clear(target);
    for (const GraphTerm& term : terms) {
      Columns& cols = term.subtracted ? neg_cols_ : pos_cols_;
      const TermSource& source = sources[static_cast<size_t>(term.source)];
      if (source.sample >= 0) {
        AddMult(source.sample, ShiftLeft(1, term.shift), term.subtracted);
        sink_.PlaceSample(cols, term.source, term.shift);
      } else {
        const Target& e = sums[static_cast<size_t>(source.sum)];
        // A truncated word lies below its value, a subtracted one above: never read so.
        assert(!term.subtracted || e.slack == 0);
        target.slack += ShiftLeft(e.slack, term.shift);
        AddConstant(target, e.bias, term.shift, term.subtracted);
        AddSumMults(source.sum, e.mults, term.shift, term.subtracted, MultsOf{sums});
        sink_.PlaceSum(cols, e, term.shift);
      }
    }
  }

  void Clear(Target& target) {
    sink_.Begin(target);
    target.slack = 0;
    target_mults_.Clear();
    neg_mults_.Clear();
    neg_bias_ = 0;
    for (Column& col : pos_cols_) col.Clear();
    for (Column& col : neg_cols_) col.Clear();
  }

  void AddMult(int32_t sample, uint64_t u, bool subtracted) {
    if (subtracted) {
      neg_mults_.AddSample(sample, u);
      target_mults_.AddSample(sample, 0 - u);
    } else {
      target_mults_.AddSample(sample, u);
    }
  }

  void AddSumMults(int32_t sum, const SampleMults& m, uint8_t shift, bool subtracted,
                   const MultsOf& mults_of) {
    if (subtracted) neg_mults_.AddSum(sum, m, shift, false, mults_of);
    target_mults_.AddSum(sum, m, shift, subtracted, mults_of);
  }

  void AddConstant(Target& target, uint64_t bias, uint8_t shift, bool subtracted) {
    const uint64_t shifted = ShiftLeft(bias, shift);
    if (!subtracted) {
      target.bias += shifted;
      return;
    }
    target.bias -= shifted;
    // The documented rule keeps the subtracted sum's own constant unshifted.
    neg_bias_ = rules_ == SumRules::kExact ? neg_bias_ + shifted : neg_bias_ - bias;
  }

  SumRange Range(const MultTotals& m, uint64_t c, uint64_t slack = 0) {
    const SumRange range = RangeOf(rules_, m, c, word_.in_lo, word_.in_hi, slack);
    if (!range.fits) sink_.SumDoesNotFit();
    return range;
  }

  // Reduces the subtracted sum and inverts each of its bits into the added columns.
  void ResolveNeg(const std::vector<Target>& sums, Target& target) {
    const SumRange range = Range(neg_mults_.Totals(MultsOf{sums}), neg_bias_);
    // Its constant upper bits: dropped before the inversion in the circuit, so the target's
    // constant goes down by them; the documented rule adds them.
    target.bias =
        rules_ == SumRules::kExact ? target.bias - range.upper : target.bias + range.upper;
    for (uint8_t col = 0; col < range.width; ++col) {
      if (neg_cols_[col].empty()) continue;
      ReduceColumn(neg_cols_, true, col, false);
      const Bit b = neg_cols_[col].TakeShallowest();
      pos_cols_[col].Add(sink_.AddInverter(col, b));
      target.bias -= uint64_t{1} << col;
    }
  }

  // Reduces the added columns below the target's width; `ones` has a one-bit in every column
  // that holds a constant one. With `tie_col` above 0, the bit of that column is cleared where
  // every column below it is 0.
  void ReduceColumns(const std::vector<Target>& sums, Target& target, uint64_t ones,
                     uint8_t tie_col = 0) {
    target.mults = target_mults_.Resolve(MultsOf{sums});
    const SumRange range = Range(target.mults.totals, target.bias, target.slack);
    target.bias += range.upper;
    sink_.SetWord(range);
    for (uint8_t col = 0; col < range.width; ++col) {
      ReduceColumn(pos_cols_, false, col, (ones >> col & 1U) != 0);
    }
    if (tie_col > 0 && tie_col < range.width) ClearOnTie(tie_col, ones);
    for (uint8_t col = 0; col < range.width; ++col) {
      sink_.SetColumn(col, pos_cols_[col], (ones >> col & 1U) != 0);
    }
  }

  // Clears the bit of column `col` unless a column below holds a one: the bit becomes
  // bit AND (b_0 OR ... OR b_(col-1)), the OR made as NOT(AND of NOT b_i) of inverters and half
  // adders' carries. A constant one below never ties; constant zeros below leave the OR to the
  // other bits.
  void ClearOnTie(uint8_t col, uint64_t& ones) {
    int32_t below = 0;
    for (uint8_t c = 0; c < col; ++c) {
      const bool one = (ones >> c & 1U) != 0;
      if (pos_cols_[c].empty() && one) return;
      below += pos_cols_[c].empty() ? 0 : 1;
    }
    const bool bit_is_one = pos_cols_[col].empty() && (ones >> col & 1U) != 0;
    if (pos_cols_[col].empty() && !bit_is_one) return;
    if (below == 0) {
      ClearBit(col, ones, bit_is_one);
      return;
    }
    if constexpr (requires { sink_.CountCells(kInv, 1); }) {
      if (sink_.CountsOnly()) {
        const int32_t gates = below > 1 ? 1 : 0;
        sink_.CountCells(kInv, gates * (below + 1));
        sink_.CountCells(kHa, below - 1 + (bit_is_one ? 0 : 1));
        return;
      }
    }
    std::vector<Bit> bits;
    for (uint8_t c = 0; c < col; ++c) {
      if (pos_cols_[c].empty()) continue;
      bits.push_back(pos_cols_[c].TakeShallowest());
      pos_cols_[c].Add(bits.back());
    }
    const Bit any = AnyOne(col, bits);
    if (bit_is_one) {
      ones &= ~(uint64_t{1} << col);
      pos_cols_[col].Add(any);
      return;
    }
    const Bit kept = pos_cols_[col].TakeShallowest();
    pos_cols_[col].Add(And(col, kept, any));
  }

  // A column whose bit is always cleared: a constant one becomes 0, a bit is taken away.
  void ClearBit(uint8_t col, uint64_t& ones, bool bit_is_one) {
    if (bit_is_one) {
      ones &= ~(uint64_t{1} << col);
      return;
    }
    if constexpr (requires { sink_.CountCells(kInv, 1); }) {
      if (sink_.CountsOnly()) {
        pos_cols_[col].TakeUntracked(1);
        return;
      }
    }
    pos_cols_[col].TakeShallowest();
  }

  // The OR of `bits`: the bit itself, or NOT of the AND of their inversions, paired level by
  // level.
  Bit AnyOne(uint8_t col, std::vector<Bit> bits) {
    if (bits.size() == 1) return bits.front();
    for (Bit& b : bits) b = sink_.AddInverter(col, b);
    while (bits.size() > 1) {
      std::vector<Bit> next;
      for (size_t i = 0; i + 1 < bits.size(); i += 2)
        next.push_back(And(col, bits[i], bits[i + 1]));
      if (bits.size() % 2 == 1) next.push_back(bits.back());
      bits = std::move(next);
    }
    return sink_.AddInverter(col, bits.front());
  }

  // a AND b: a half adder's carry.
  Bit And(uint8_t col, Bit a, Bit b) {
    return sink_.AddCell(kHa, false, col, {a, b, Bit{}}, 2).second;
  }

  // Reduces a column to at most one bit (with a constant one, the inverter first).
  void ReduceColumn(Columns& cols, bool subtracted, uint8_t col, bool constant_one) {
    if constexpr (requires { sink_.CountCells(kInv, 1); }) {
      if (sink_.CountsOnly()) {
        ReduceColumnSize(cols, col, constant_one);
        return;
      }
    }
    if (constant_one && !cols[col].empty()) {
      const Bit b = cols[col].TakeShallowest();
      cols[col].Add(sink_.AddInverter(col, b));
      if (col < 63) cols[col + 1].Add(b);
    }
    while (cols[col].size() > 1) {
      const int n = cols[col].size() > 2 ? 3 : 2;
      std::array<Bit, 3> in{};
      for (int i = 0; i < n; ++i) in[static_cast<size_t>(i)] = cols[col].TakeShallowest();
      const auto [sum, carry] = sink_.AddCell(n == 3 ? kFa : kHa, subtracted, col, in, n);
      cols[col].Add(sum);
      if (col < 63) cols[col + 1].Add(carry);
    }
  }

  // Without depths the cells follow from the column's size alone, as the loop above makes them:
  // after the inverter, n bits take (n - 1) / 2 full adders and, when n is even, one half adder;
  // every cell carries one bit into the next column.
  void ReduceColumnSize(Columns& cols, uint8_t col, bool constant_one) {
    Column& bits = cols[col];
    int32_t carries = 0;
    if (constant_one && !bits.empty()) {
      sink_.CountCells(kInv, 1);
      carries = 1;
    }
    const int32_t n = bits.size();
    if (n > 1) {
      const int32_t full = (n - 1) / 2;
      const int32_t half = 1 - n % 2;
      sink_.CountCells(kFa, full);
      sink_.CountCells(kHa, half);
      bits.TakeUntracked(n - 1);
      carries += full + half;
    }
    if (col < 63) cols[col + 1].AddUntracked(carries);
  }

  InputWord word_;
  SumRules rules_;
  Sink& sink_;
  MultAccumulator target_mults_;
  MultAccumulator neg_mults_;
  uint64_t neg_bias_ = 0;
  Columns pos_cols_;
  Columns neg_cols_;
};

}  // namespace ventaric
