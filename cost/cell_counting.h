#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

#include "cost/adder_count.h"
#include "cost/bit_column.h"
#include "cost/sum_range.h"
#include "cost/tally_counter.h"
#include "cost/word_loads.h"
#include "cost/word_width.h"
#include "model/cell_timing.h"
#include "model/tallies.h"

namespace ventaric {

/// The column reducer's sink that counts: every cell adds 1 to both tallies of its kind and to
/// its adder's own cells; with depths tracked, every adder's col_depth tells how many cells deep
/// its output bits are, and with `timing` also col_arrival_s when they arrive: a cell's output
/// arrives at the latest over its inputs of the input's arrival plus that pin's delay to the
/// output. A cell's output is read at the load of the one pin that takes it
/// (CellTiming::PinDelayS); a word's bit, which many may read, at the load of all its readers,
/// once WordLoads knows them. A sum whose bounds leave 64 bits marks the counting as wrapped.
/// Every cell weighs the runs set for its adder in the power tally: how many times the adder
/// works per output sample.
class CellCounting {
 public:
  using Bit = BitColumn::Bit;
  using Column = BitColumn;
  using Target = AdderCount;

  /// `in_width`: the bits of a tap's reduced sample. `timing` (with depths tracked, or null)
  /// must outlive the counting.
  CellCounting(TallyCounter& tallies, uint8_t in_width, bool track_depth,
               const CellTiming* timing = nullptr)
      : tallies_(tallies), in_width_(in_width), track_depth_(track_depth), timing_(timing) {}

  bool wrapped() const { return wrapped_; }

  /// How many times the adders counted from here on work per output sample.
  void SetRuns(uint64_t runs) { runs_ = runs; }

  void Prepare(Column& column) const { column.TrackDepth(track_depth_); }
  bool CountsOnly() const { return !track_depth_; }

  void Begin(AdderCount& target) {
    target = AdderCount{};
    target_ = &target;
  }

  /// With timing: the loads of the words' bits, recorded or known; must outlive the counting.
  void SetWordLoads(WordLoads& loads) { loads_ = &loads; }

  /// With timing: by node, the first of the bits of its sample's word in `bits` (-1 for a node
  /// that holds none); each bit with its arrival, drive and WordLoads number.
  void SetSampleBits(std::vector<int32_t> first, std::vector<Bit> bits) {
    sample_first_ = std::move(first);
    sample_bits_ = std::move(bits);
  }

  template <typename Columns>
  void PlaceSample(Columns& cols, int32_t node, uint8_t s) const {
    const auto at = static_cast<size_t>(node);
    const int32_t first = at < sample_first_.size() ? sample_first_[at] : -1;
    Place(cols, s, in_width_, 0, nullptr,
          first < 0 ? nullptr : &sample_bits_[static_cast<size_t>(first)]);
  }

  template <typename Columns>
  void PlaceSum(Columns& cols, const AdderCount& e, uint8_t s) const {
    Place(cols, s, 64, e.zero_cols, &e, nullptr);
  }

  std::pair<Bit, Bit> AddCell(CellKind kind, bool /*subtracted*/, uint8_t /*col*/,
                              const std::array<Bit, 3>& in, int n) {
    CountCells(kind, 1);
    const uint32_t depth = in[static_cast<size_t>(n - 1)].depth + 1;
    if (timing_ == nullptr) return {{.depth = depth}, {.depth = depth}};
    const auto k = static_cast<size_t>(kind);
    std::array<double, 2> arrival{};
    for (size_t pin = 0; pin < static_cast<size_t>(n); ++pin) {
      if (loads_ != nullptr) loads_->Read(in[pin].word_bit, timing_->pin_load_f[k][pin]);
      const double at_pin_s = in[pin].arrival_s + timing_->PinDelayS(in[pin].drive_s_per_f, k, pin);
      for (size_t out = 0; out < 2; ++out) {
        arrival[out] = std::max(arrival[out], at_pin_s + Delay(kind, pin, out));
      }
    }
    return {{depth, -1, arrival[0], timing_->drive_s_per_f[k][0]},
            {depth, -1, arrival[1], timing_->drive_s_per_f[k][1]}};
  }

  // A cell's output stays at the base load at the inverter, not its lighter pin: the bit it
  // inverts for a constant one also goes on into the next column.
  Bit AddInverter(uint8_t /*col*/, Bit b) {
    CountCells(kInv, 1);
    if (timing_ == nullptr) return {.depth = b.depth + 1};
    if (loads_ != nullptr) loads_->Read(b.word_bit, timing_->pin_load_f[kInv][0]);
    return {b.depth + 1, -1, b.arrival_s + Delay(kInv, 0, 0), timing_->drive_s_per_f[kInv][0]};
  }

  void CountCells(CellKind kind, int32_t n) {
    tallies_.Add(kind, static_cast<uint64_t>(n), runs_);
    target_->cells[kind] = AddWrapping(target_->cells[kind], n);
  }

  void SumDoesNotFit() { wrapped_ = true; }

  void SetWord(const SumRange& range) {
    target_->width = range.width;
    target_->zero_cols = ~LowBits(range.width);
    if (!track_depth_) return;
    target_->col_depth.assign(range.width, 0);
    target_->col_arrival_s.assign(range.width, 0.0);
    target_->col_drive_s_per_f.assign(range.width, 0.0);
    target_->col_word_bit.assign(range.width, -1);
  }

  void SetColumn(uint8_t col, const Column& column, bool constant_one) {
    if (column.empty() && !constant_one) target_->zero_cols |= uint64_t{1} << col;
    if (!track_depth_) return;
    target_->col_depth[col] = column.Deepest();
    target_->col_arrival_s[col] = column.Latest();
    target_->col_drive_s_per_f[col] = column.SteepestDrive();
    if (loads_ == nullptr || column.empty()) return;
    // A bit passed on is the same word's bit; a cell's output a new one.
    const int32_t passed = column.PassedWordBit();
    target_->col_word_bit[col] = passed >= 0 ? passed : loads_->New(1);
    LoadBit(*target_, col, *timing_, *loads_);
  }

  /// Once the loads are known: column `col` of `word` arrives late by the load of all its
  /// readers, and reading it adds no more.
  static void LoadBit(AdderCount& word, size_t col, const CellTiming& timing,
                      const WordLoads& loads) {
    const int32_t bit = word.col_word_bit[col];
    if (!loads.Known() || bit < 0) return;
    double& drive = word.col_drive_s_per_f[col];
    word.col_arrival_s[col] += drive * (loads.LoadF(bit) - timing.base_load_f);
    drive = 0.0;
  }

 private:
  double Delay(CellKind kind, size_t pin, size_t out) const {
    return timing_->delay_s[static_cast<size_t>(kind)][pin][out];
  }

  // Bit i of the term (i below k, and not a zero column) lands in column s + i; an adder's
  // output bit arrives as deep and as late as the cells that made it, a sample's bit as
  // `sample` (by bit; none without timing) says.
  template <typename Columns>
  static void Place(Columns& cols, uint8_t s, int k, uint64_t zero, const AdderCount* e,
                    const Bit* sample) {
    const int placed = s >= 64 ? 0 : std::min(k, 64 - s);
    uint64_t present =
        ~zero & (placed >= 64 ? ~uint64_t{0} : LowBits(static_cast<uint8_t>(placed)));
    for (; present != 0; present &= present - 1) {
      const auto i = static_cast<unsigned>(std::countr_zero(present));
      const bool made = e != nullptr && i < e->col_depth.size();
      if (made) {
        const int32_t word_bit = i < e->col_word_bit.size() ? e->col_word_bit[i] : -1;
        cols[s + i].Add({e->col_depth[i], word_bit, e->col_arrival_s[i], e->col_drive_s_per_f[i]});
      } else {
        cols[s + i].Add(sample == nullptr ? Bit{} : sample[i]);
      }
    }
  }

  TallyCounter& tallies_;
  uint8_t in_width_;
  bool track_depth_;
  const CellTiming* timing_;
  uint64_t runs_ = 1;
  AdderCount* target_ = nullptr;
  bool wrapped_ = false;
  WordLoads* loads_ = nullptr;
  std::vector<int32_t> sample_first_;
  std::vector<Bit> sample_bits_;
};

}  // namespace ventaric
