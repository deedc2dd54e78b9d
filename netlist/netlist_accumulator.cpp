#include "netlist/netlist_accumulator.h"

#include <bit>

#include "cost/sum_bounds.h"
#include "cost/word_width.h"
#include "netlist/netlist_error.h"

namespace ventaric {

namespace {

bool Bit(uint64_t value, unsigned n) { return (value >> n & 1U) != 0; }

// The width of a range whose span is x; wider than the widest sum built, the filter is refused.
uint8_t BuiltWidth(uint64_t x) {
  if ((x >> kMaxWidth) != 0) throw NetlistTooWide();
  return static_cast<uint8_t>(std::bit_width(x));
}

int64_t CheckedAdd(int64_t a, int64_t b) {
  int64_t r = 0;
  if (__builtin_add_overflow(a, b, &r)) throw NetlistTooWide();
  return r;
}

int64_t CheckedSub(int64_t a, int64_t b) {
  int64_t r = 0;
  if (__builtin_sub_overflow(a, b, &r)) throw NetlistTooWide();
  return r;
}

int64_t CheckedMul(int64_t a, int64_t b) {
  int64_t r = 0;
  if (__builtin_mul_overflow(a, b, &r)) throw NetlistTooWide();
  return r;
}

// BoundsOf without wrapping: a sum whose bounds leave the 64-bit range cannot be built exactly.
SumBounds ExactBounds(const TapMultipliers& m, uint64_t c, int64_t lo, int64_t hi) {
  int64_t pos = 0;
  int64_t neg = 0;
  for (int32_t tap : m.touched()) {
    const auto v = static_cast<int64_t>(m[tap]);
    if (v >= 0) {
      pos = CheckedAdd(pos, v);
    } else {
      neg = CheckedSub(neg, v);
    }
  }
  const auto bound = [&](int64_t p, int64_t n) {
    const int64_t sum = CheckedSub(CheckedMul(pos, p), CheckedMul(neg, n));
    return static_cast<uint64_t>(CheckedSub(sum, static_cast<int64_t>(c)));
  };
  return {bound(lo, hi), bound(hi, lo)};
}

}  // namespace

NetlistAccumulator::NetlistAccumulator(const InputWord& word,
                                       const std::vector<std::vector<NetId>>& tap_bits,
                                       Netlist& netlist)
    : word_(word),
      tap_bits_(tap_bits),
      netlist_(netlist),
      target_mults_(static_cast<int32_t>(tap_bits.size())),
      neg_mults_(static_cast<int32_t>(tap_bits.size())) {}

void NetlistAccumulator::ResetSum(int32_t adder, BuiltAdder& target) {
  adder_ = adder;
  target_ = &target;
  target = BuiltAdder{};
  netlist_.adders.push_back({adder, 0, {}, static_cast<int32_t>(netlist_.cells.size()), -1});
  target_mults_.Clear();
  neg_mults_.Clear();
  neg_bias_ = 0;
  ones_ = 0;
  for (SignalColumn& col : pos_cols_) col.Clear();
  for (SignalColumn& col : neg_cols_) col.Clear();
  pos_ordinals_ = {};
  neg_ordinals_ = {};
}

void NetlistAccumulator::AddMult(int32_t tap, uint64_t u, bool subtracted) {
  if (subtracted) {
    neg_mults_.Add(tap, u);
    target_mults_.Add(tap, 0 - u);
  } else {
    target_mults_.Add(tap, u);
  }
}

void NetlistAccumulator::AddTap(int32_t t, uint8_t s, bool subtracted) {
  AddMult(t, ShiftLeft(1, s), subtracted);
  Columns& cols = subtracted ? neg_cols_ : pos_cols_;
  const std::vector<NetId>& bits = tap_bits_[static_cast<size_t>(t)];
  for (unsigned i = 0; i < bits.size() && s + i < 64; ++i) cols[s + i].Add(bits[i], 0);
}

void NetlistAccumulator::AddAdder(const BuiltAdder& e, uint8_t s, bool subtracted) {
  const uint64_t shifted_bias = ShiftLeft(e.bias, s);
  if (subtracted) {
    neg_bias_ += shifted_bias;  // the subtracted sum holds the term shifted, constant included
    target_->bias -= shifted_bias;
  } else {
    target_->bias += shifted_bias;
  }
  for (const auto& [tap, mult] : e.mults) AddMult(tap, ShiftLeft(mult, s), subtracted);
  Columns& cols = subtracted ? neg_cols_ : pos_cols_;
  for (unsigned i = 0; i < e.bits.size() && s + i < 64; ++i) {
    if (e.bits[i].net != kNoNet) cols[s + i].Add(e.bits[i].net, e.bits[i].depth);
  }
}

void NetlistAccumulator::ResolveNeg() {
  const Range range = SumRange(neg_mults_, neg_bias_);
  // The subtracted sum's constant upper bits are dropped before the inversion, so the target's
  // constant goes down by them.
  target_->bias -= range.upper;
  for (uint8_t col = 0; col < range.width; ++col) {
    if (neg_cols_[col].empty()) continue;
    ReduceColumn(neg_cols_, true, col);
    const SignalColumn::Bit b = neg_cols_[col].TakeShallowest();
    pos_cols_[col].Add(MakeCell(kInv, false, col, {b.net, kNoNet, kNoNet}), b.depth + 1);
    target_->bias -= uint64_t{1} << col;
  }
}

void NetlistAccumulator::AddOffsetBits(uint64_t offset) { ones_ = offset; }

uint8_t NetlistAccumulator::CountCols() {
  const Range range = SumRange(target_mults_, target_->bias);
  target_->bias += range.upper;
  target_->upper = range.upper;
  target_->changes_sign = range.changes_sign;
  target_->bits.assign(range.width, {kNoNet, 0});
  for (uint8_t col = 0; col < range.width; ++col) {
    if (Bit(ones_, col) && !pos_cols_[col].empty()) InvertConstantOne(col);
    ReduceColumn(pos_cols_, false, col);
    if (!pos_cols_[col].empty()) {
      target_->bits[col] = pos_cols_[col].TakeShallowest();
    } else if (Bit(ones_, col)) {
      target_->bits[col] = {kOneNet, 0};
    }
  }
  target_->mults = target_mults_.Sparse();
  netlist_.adders.back().width = range.width;
  return range.width;
}

// One plus a bit b is the sum NOT b with the carry b.
void NetlistAccumulator::InvertConstantOne(uint8_t col) {
  ones_ &= ~(uint64_t{1} << col);
  const SignalColumn::Bit b = pos_cols_[col].TakeShallowest();
  pos_cols_[col].Add(MakeCell(kInv, false, col, {b.net, kNoNet, kNoNet}), b.depth + 1);
  if (col < 63) pos_cols_[col + 1].Add(b.net, b.depth);
}

// Reduces a column to at most one bit, each cell sending its carry into the next column.
void NetlistAccumulator::ReduceColumn(Columns& cols, bool subtracted, uint8_t col) {
  while (cols[col].size() > 1) {
    ReduceBits(cols, subtracted, col, cols[col].size() > 2 ? kFa : kHa);
  }
}

// One half or full adder on the bits of the column that arrive first.
void NetlistAccumulator::ReduceBits(Columns& cols, bool subtracted, uint8_t col, CellKind kind) {
  std::array<NetId, 3> in{kNoNet, kNoNet, kNoNet};
  uint32_t depth = 0;
  for (int i = 0; i < (kind == kFa ? 3 : 2); ++i) {
    const SignalColumn::Bit b = cols[col].TakeShallowest();
    in[static_cast<size_t>(i)] = b.net;
    depth = b.depth;
  }
  const NetId sum = MakeCell(kind, subtracted, col, in);
  cols[col].Add(sum, depth + 1);
  if (col < 63) cols[col + 1].Add(sum + 1, depth + 1);
}

// Appends a cell of the target and its output nets (an adder's carry directly after its sum).
NetId NetlistAccumulator::MakeCell(CellKind kind, bool subtracted, uint8_t col,
                                   std::array<NetId, 3> in) {
  auto& ordinal = (subtracted ? neg_ordinals_ : pos_ordinals_)[col][kind];
  const auto cell = static_cast<int32_t>(netlist_.cells.size());
  const auto sum = static_cast<NetId>(netlist_.nets.size());
  const NetId carry = kind == kInv ? kNoNet : sum + 1;
  netlist_.cells.push_back({kind, adder_, subtracted, col, ordinal++, in, sum, carry});
  netlist_.nets.push_back({NetKind::kCellPin, cell, 0});
  if (carry != kNoNet) netlist_.nets.push_back({NetKind::kCellPin, cell, 1});
  ++netlist_.adders.back().cells[kind];
  return sum;
}

NetlistAccumulator::Range NetlistAccumulator::SumRange(const TapMultipliers& m, uint64_t c) const {
  const SumBounds b = ExactBounds(m, c, word_.in_lo, word_.in_hi);
  if (b.ChangesSign()) return {BuiltWidth(SignedSpan(b) + 1), 0, true};
  const uint8_t width = BuiltWidth(b.max ^ b.min);
  return {width, b.max & ~LowBits(width), false};
}

}  // namespace ventaric
