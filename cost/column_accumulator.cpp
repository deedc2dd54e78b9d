#include "cost/column_accumulator.h"

#include "cost/word_width.h"

namespace ventaric {

namespace {

int32_t Increment(int32_t count) { return static_cast<int32_t>(static_cast<uint32_t>(count) + 1U); }

bool Bit(uint64_t value, unsigned n) { return (value >> n & 1U) != 0; }

}  // namespace

ColumnAccumulator::ColumnAccumulator(const InputWord& word, int32_t tap_cnt, Tallies& tallies)
    : word_(word),
      tap_cnt_(tap_cnt),
      tallies_(tallies),
      target_mults_(tap_cnt),
      neg_mults_(tap_cnt) {}

void ColumnAccumulator::ResetSum(TExp& t) {
  target_ = &t;
  neg_bias_ = 0;
  t.bias = 0;
  t.mults.clear();
  target_mults_.Clear();
  neg_mults_.Clear();
  pos_cols_.fill(0);
  neg_cols_.fill(0);
}

void ColumnAccumulator::AddShifted(const TExp& e, uint8_t s, bool subtracted) {
  auto add_mult = [&](int32_t tap, uint64_t u) {
    if (subtracted) {
      neg_mults_.Add(tap, u);
      target_mults_.Add(tap, 0 - u);
    } else {
      target_mults_.Add(tap, u);
    }
  };
  auto& cols = subtracted ? neg_cols_ : pos_cols_;
  if (e.index < tap_cnt_) {
    add_mult(e.index, ShiftLeft(1, s));
    PlaceColumns(cols, s, word_.in_width, 0);
    return;
  }
  const uint64_t shifted_bias = ShiftLeft(e.bias, s);
  if (subtracted) {
    neg_bias_ -= e.bias;  // the subtracted sum's own constant is kept unshifted
    target_->bias -= shifted_bias;
  } else {
    target_->bias += shifted_bias;
  }
  for (const auto& [tap, mult] : e.mults) add_mult(tap, ShiftLeft(mult, s));
  PlaceColumns(cols, s, 64, e.zero_cols);
}

void ColumnAccumulator::PlaceColumns(std::array<int32_t, 64>& cols, uint8_t s, int k,
                                     uint64_t zero) {
  for (unsigned i = 0; k > 0 && s + i < 64; ++i, --k) {
    if (!Bit(zero, i)) ++cols[s + i];
  }
}

void ColumnAccumulator::ResolveNeg() {
  const uint8_t width = SumRange(neg_mults_, neg_bias_);
  for (uint8_t col = 0; col < width; ++col) {
    if (neg_cols_[col] > 0) {
      CountCell(kInv);
      ++pos_cols_[col];
      target_->bias -= uint64_t{1} << col;
    }
    while (neg_cols_[col] > 1) {
      if (neg_cols_[col] > 2) {
        CountCell(kFa);
        neg_cols_[col] -= 2;
      } else {
        CountCell(kHa);
        neg_cols_[col] -= 1;
      }
      if (col < 63) ++neg_cols_[col + 1];
    }
  }
}

void ColumnAccumulator::CountCols(bool constant_one_rule) {
  const uint8_t width = SumRange(target_mults_, target_->bias);
  for (uint8_t col = 0; col < width; ++col) {
    if (pos_cols_[col] == 0) target_->zero_cols |= uint64_t{1} << col;
    bool first = true;
    while (pos_cols_[col] > 1) {
      if (constant_one_rule && first && Bit(word_.out_offset, col)) {
        CountCell(kInv);
        pos_cols_[col] -= 1;
        first = false;
      } else if (pos_cols_[col] > 2) {
        CountCell(kFa);
        pos_cols_[col] -= 2;
      } else {
        CountCell(kHa);
        pos_cols_[col] -= 1;
      }
      if (col < 63) ++pos_cols_[col + 1];
    }
  }
  target_->zero_cols |= ~LowBits(width);
  target_->mults = target_mults_.Sparse();
}

uint8_t ColumnAccumulator::SumRange(const TapMultipliers& m, uint64_t c) {
  uint64_t pos = 0;
  uint64_t neg = 0;
  for (int32_t tap : m.touched()) {
    const uint64_t v = m[tap];
    if (static_cast<int64_t>(v) >= 0) {
      pos += v;
    } else {
      neg += 0 - v;
    }
  }
  const auto lo = static_cast<uint64_t>(word_.in_lo);
  const auto hi = static_cast<uint64_t>(word_.in_hi);
  const uint64_t max = pos * hi - neg * lo - c;
  const uint64_t min = pos * lo - neg * hi - c;
  uint64_t x = 0;
  uint64_t k = 0;
  if (static_cast<int64_t>(min) >= 0 || static_cast<int64_t>(max) < 0) {
    x = max ^ min;
    k = max;
  } else {
    const uint64_t below = 0 - min - 1;
    x = 2 * (static_cast<int64_t>(below) > static_cast<int64_t>(max) ? below : max);
  }
  const uint8_t width = WordWidth(x);
  target_->bias += k & ~LowBits(width);
  return width;
}

void ColumnAccumulator::CountCell(CellKind kind) {
  tallies_.area_cnt[kind] = Increment(tallies_.area_cnt[kind]);
  tallies_.power_cnt[kind] = Increment(tallies_.power_cnt[kind]);
}

}  // namespace ventaric
