#include "cost/column_accumulator.h"

#include <algorithm>
#include <bit>

#include "cost/sum_bounds.h"
#include "cost/word_width.h"

namespace ventaric {

namespace {

int32_t Add32(int32_t count, int32_t n) {
  return static_cast<int32_t>(static_cast<uint32_t>(count) + static_cast<uint32_t>(n));
}

bool Bit(uint64_t value, unsigned n) { return (value >> n & 1U) != 0; }

}  // namespace

ColumnAccumulator::ColumnAccumulator(const InputWord& word, int32_t tap_cnt, Tallies& tallies,
                                     bool track_depth)
    : word_(word),
      tallies_(tallies),
      track_depth_(track_depth),
      target_mults_(tap_cnt),
      neg_mults_(tap_cnt) {
  for (BitColumn& col : pos_cols_) col.TrackDepth(track_depth);
  for (BitColumn& col : neg_cols_) col.TrackDepth(track_depth);
}

void ColumnAccumulator::ResetSum(AdderCount& t) {
  target_ = &t;
  neg_bias_ = 0;
  t = AdderCount{};
  target_mults_.Clear();
  neg_mults_.Clear();
  for (BitColumn& col : pos_cols_) col.Clear();
  for (BitColumn& col : neg_cols_) col.Clear();
}

void ColumnAccumulator::AddMult(int32_t tap, uint64_t u, bool subtracted) {
  if (subtracted) {
    neg_mults_.Add(tap, u);
    target_mults_.Add(tap, 0 - u);
  } else {
    target_mults_.Add(tap, u);
  }
}

void ColumnAccumulator::AddTap(int32_t t, uint8_t s, bool subtracted) {
  AddMult(t, ShiftLeft(1, s), subtracted);
  PlaceColumns(subtracted ? neg_cols_ : pos_cols_, s, word_.in_width, 0, nullptr);
}

void ColumnAccumulator::AddAdder(const AdderCount& e, uint8_t s, bool subtracted) {
  const uint64_t shifted_bias = ShiftLeft(e.bias, s);
  if (subtracted) {
    neg_bias_ -= e.bias;  // the subtracted sum's own constant is kept unshifted
    target_->bias -= shifted_bias;
  } else {
    target_->bias += shifted_bias;
  }
  for (const auto& [tap, mult] : e.mults) AddMult(tap, ShiftLeft(mult, s), subtracted);
  PlaceColumns(subtracted ? neg_cols_ : pos_cols_, s, 64, e.zero_cols, &e);
}

// Bit i of the term (i below k, and not a zero column) lands in column s + i; an adder's output
// bit arrives as deep as the cells that made it.
void ColumnAccumulator::PlaceColumns(Columns& cols, uint8_t s, int k, uint64_t zero,
                                     const AdderCount* e) {
  const int placed = s >= 64 ? 0 : std::min(k, 64 - s);
  uint64_t present = ~zero & (placed >= 64 ? ~uint64_t{0} : LowBits(static_cast<uint8_t>(placed)));
  for (; present != 0; present &= present - 1) {
    const auto i = static_cast<unsigned>(std::countr_zero(present));
    const bool made = e != nullptr && i < e->col_depth.size();
    cols[s + i].Add(made ? e->col_depth[i] : 0);
  }
}

void ColumnAccumulator::ResolveNeg() {
  const uint8_t width = SumRange(neg_mults_, neg_bias_);
  for (uint8_t col = 0; col < width; ++col) {
    if (neg_cols_[col].empty()) continue;
    ReduceColumn(neg_cols_, col, false);
    CountCells(kInv, 1);
    pos_cols_[col].Add(neg_cols_[col].Deepest() + 1);
    target_->bias -= uint64_t{1} << col;
  }
}

void ColumnAccumulator::CountCols(bool constant_one_rule) {
  const uint8_t width = SumRange(target_mults_, target_->bias);
  if (track_depth_) target_->col_depth.assign(width, 0);
  for (uint8_t col = 0; col < width; ++col) {
    if (pos_cols_[col].empty()) target_->zero_cols |= uint64_t{1} << col;
    ReduceColumn(pos_cols_, col, constant_one_rule && Bit(word_.out_offset, col));
    if (track_depth_) target_->col_depth[col] = pos_cols_[col].Deepest();
  }
  target_->zero_cols |= ~LowBits(width);
  target_->width = width;
  target_->mults = target_mults_.Sparse();
}

// Reduces a column to one bit, each cell sending its carry into the next column. A column that
// holds a constant one may begin with an inverter: one plus a bit b is the sum NOT b, carry b.
void ColumnAccumulator::ReduceColumn(Columns& cols, uint8_t col, bool constant_one_first) {
  if (!track_depth_) {
    ReduceColumnSize(cols, col, constant_one_first);
    return;
  }
  if (constant_one_first && cols[col].size() > 1) {
    CountCells(kInv, 1);
    cols[col].TakeShallowest();
    const uint32_t b = cols[col].TakeShallowest();
    cols[col].Add(b + 1);
    if (col < 63) cols[col + 1].Add(b);
  }
  while (cols[col].size() > 1) {
    if (cols[col].size() > 2) {
      ReduceBits(cols, col, 3, kFa);
    } else {
      ReduceBits(cols, col, 2, kHa);
    }
  }
}

// Without depths the cells follow from the column's size alone, as the loop above makes them:
// after the inverter, n bits take (n - 1) / 2 full adders and, when n is even, one half adder;
// every cell carries one bit into the next column.
void ColumnAccumulator::ReduceColumnSize(Columns& cols, uint8_t col, bool constant_one_first) {
  BitColumn& bits = cols[col];
  int32_t carries = 0;
  if (constant_one_first && bits.size() > 1) {
    CountCells(kInv, 1);
    bits.TakeUntracked(1);
    carries = 1;
  }
  const int32_t n = bits.size();
  if (n > 1) {
    const int32_t full = (n - 1) / 2;
    const int32_t half = 1 - n % 2;
    CountCells(kFa, full);
    CountCells(kHa, half);
    bits.TakeUntracked(n - 1);
    carries += full + half;
  }
  if (col < 63) cols[col + 1].AddUntracked(carries);
}

// One half or full adder on the bits of the column that arrive first.
void ColumnAccumulator::ReduceBits(Columns& cols, uint8_t col, int inputs, CellKind kind) {
  CountCells(kind, 1);
  uint32_t depth = 0;
  for (int i = 0; i < inputs; ++i) depth = cols[col].TakeShallowest();
  cols[col].Add(depth + 1);
  if (col < 63) cols[col + 1].Add(depth + 1);
}

uint8_t ColumnAccumulator::SumRange(const TapMultipliers& m, uint64_t c) {
  const SumBounds b = BoundsOf(m, c, word_.in_lo, word_.in_hi);
  const bool changes_sign = b.ChangesSign();
  const uint64_t x = changes_sign ? SignedSpan(b) : b.max ^ b.min;
  // Beyond 64 bits the wrapped bounds describe another sum; the counting goes on regardless.
  wrapped_ = wrapped_ || static_cast<int64_t>(x) < 0 || !BoundsFit(m, c, word_.in_lo, word_.in_hi);
  const uint64_t k = changes_sign ? 0 : b.max;
  const uint8_t width = WordWidth(x);
  target_->bias += k & ~LowBits(width);
  return width;
}

void ColumnAccumulator::CountCells(CellKind kind, int32_t n) {
  tallies_.area_cnt[kind] = Add32(tallies_.area_cnt[kind], n);
  tallies_.power_cnt[kind] = Add32(tallies_.power_cnt[kind], n);
  target_->cells[kind] = Add32(target_->cells[kind], n);
}

}  // namespace ventaric
