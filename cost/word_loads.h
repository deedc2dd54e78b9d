#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ventaric {

/// The load on every bit that adders read from a word (a sample, a sum or a register): the
/// input pins of all the cells and flip-flops that read it. A bit gets its number in the order
/// of counting; a first counting records the reads, a second, numbering alike, reads the loads
/// back, so that a bit is late by all its readers before the first of them takes it.
class WordLoads {
 public:
  /// `n` new bits, numbered from the one returned.
  int32_t New(size_t n) {
    const int32_t first = next_;
    next_ += static_cast<int32_t>(n);
    if (recording_) load_f_.resize(static_cast<size_t>(next_), 0.0);
    return first;
  }

  /// While recording: bit `bit` (none when negative) is read by a pin of `load_f`.
  void Read(int32_t bit, double load_f) {
    if (recording_ && bit >= 0) load_f_[static_cast<size_t>(bit)] += load_f;
  }

  /// Ends the recording: the numbering starts again and the loads are known.
  void Replay() {
    recording_ = false;
    next_ = 0;
  }

  /// Whether the loads are known (after Replay).
  bool Known() const { return !recording_; }

  /// The load on bit `bit`, once known.
  double LoadF(int32_t bit) const { return load_f_[static_cast<size_t>(bit)]; }

 private:
  std::vector<double> load_f_;
  int32_t next_ = 0;
  bool recording_ = true;
};

}  // namespace ventaric
