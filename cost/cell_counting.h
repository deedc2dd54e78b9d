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
#include "cost/word_width.h"
#include "model/cell_timing.h"
#include "model/tallies.h"

namespace ventaric {

/// The column reducer's sink that counts: every cell adds 1 to both tallies of its kind and to
/// its adder's own cells; with depths tracked, every adder's col_depth tells how many cells deep
/// its output bits are, and with `timing` also col_arrival_s when they arrive: a cell's output
/// arrives at the latest over its inputs of the input's arrival plus that pin's delay to the
/// output. A sum whose bounds leave 64 bits marks the counting as wrapped. Every cell weighs
/// the runs set for its adder in the power tally: how many times the adder works per output
/// sample.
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

  /// With timing: by node, how late the bits of its word arrive at the cells that read them,
  /// for the load of all its readers (LoadDelays).
  void SetLoadDelays(std::vector<double> delays_s) { load_delays_s_ = std::move(delays_s); }

  template <typename Columns>
  void PlaceSample(Columns& cols, int32_t node, uint8_t s) const {
    const auto at = static_cast<size_t>(node);
    Place(cols, s, in_width_, 0, nullptr, at < load_delays_s_.size() ? load_delays_s_[at] : 0.0);
  }

  template <typename Columns>
  void PlaceSum(Columns& cols, const AdderCount& e, uint8_t s) const {
    Place(cols, s, 64, e.zero_cols, &e, 0.0);
  }

  std::pair<Bit, Bit> AddCell(CellKind kind, bool /*subtracted*/, uint8_t /*col*/,
                              const std::array<Bit, 3>& in, int n) {
    CountCells(kind, 1);
    const uint32_t depth = in[static_cast<size_t>(n - 1)].depth + 1;
    if (timing_ == nullptr) return {{depth, 0.0}, {depth, 0.0}};
    std::array<double, 2> arrival{};
    for (size_t pin = 0; pin < static_cast<size_t>(n); ++pin) {
      for (size_t out = 0; out < 2; ++out) {
        arrival[out] = std::max(arrival[out], in[pin].arrival_s + Delay(kind, pin, out));
      }
    }
    return {{depth, arrival[0]}, {depth, arrival[1]}};
  }

  Bit AddInverter(uint8_t /*col*/, Bit b) {
    CountCells(kInv, 1);
    return {b.depth + 1, timing_ == nullptr ? 0.0 : b.arrival_s + Delay(kInv, 0, 0)};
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
  }

  void SetColumn(uint8_t col, const Column& column, bool constant_one) {
    if (column.empty() && !constant_one) target_->zero_cols |= uint64_t{1} << col;
    if (!track_depth_) return;
    target_->col_depth[col] = column.Deepest();
    target_->col_arrival_s[col] = column.Latest();
  }

 private:
  double Delay(CellKind kind, size_t pin, size_t out) const {
    return timing_->delay_s[static_cast<size_t>(kind)][pin][out];
  }

  // Bit i of the term (i below k, and not a zero column) lands in column s + i; an adder's
  // output bit arrives as deep as the cells that made it, a sample's bit at `sample_s`.
  template <typename Columns>
  static void Place(Columns& cols, uint8_t s, int k, uint64_t zero, const AdderCount* e,
                    double sample_s) {
    const int placed = s >= 64 ? 0 : std::min(k, 64 - s);
    uint64_t present =
        ~zero & (placed >= 64 ? ~uint64_t{0} : LowBits(static_cast<uint8_t>(placed)));
    for (; present != 0; present &= present - 1) {
      const auto i = static_cast<unsigned>(std::countr_zero(present));
      const bool made = e != nullptr && i < e->col_depth.size();
      cols[s + i].Add(made ? Bit{e->col_depth[i], e->col_arrival_s[i]} : Bit{0, sample_s});
    }
  }

  TallyCounter& tallies_;
  uint8_t in_width_;
  bool track_depth_;
  const CellTiming* timing_;
  uint64_t runs_ = 1;
  AdderCount* target_ = nullptr;
  bool wrapped_ = false;
  std::vector<double> load_delays_s_;
};

}  // namespace ventaric
