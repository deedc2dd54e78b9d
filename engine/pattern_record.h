#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>

namespace ventaric {

/// Where a pattern record stands with respect to the dictionary.
enum class PatternState : uint8_t { kInDictionary, kDropped, kExtracted };

/// A pattern of the dictionary in 8 bytes: its newest instance and, in one word, its count of
/// live instances (bits 0 to 24; an estimate makes fewer than 2^25 instances), the length of
/// its pattern string (bits 25 to 28), its state (bits 29 and 30) and whether it waits to be
/// looked at by the next choice (bit 31).
class PatternRecord {
 public:
  /// A new record is dirty: it waits to be sorted by the next choice.
  explicit PatternRecord(size_t codes)
      : bits_(static_cast<uint32_t>(codes) << kCodesShift | kDirtyBit) {}

  int32_t count() const { return static_cast<int32_t>(bits_ & kCountMask); }
  void set_count(int32_t count) {
    assert(count >= 0 && static_cast<uint32_t>(count) <= kCountMask);
    bits_ = (bits_ & ~kCountMask) | static_cast<uint32_t>(count);
  }
  size_t codes() const { return bits_ >> kCodesShift & kCodesMask; }
  PatternState state() const { return static_cast<PatternState>(bits_ >> kStateShift & 3U); }
  void set_state(PatternState state) {
    bits_ = (bits_ & ~(3U << kStateShift)) | static_cast<uint32_t>(state) << kStateShift;
  }
  bool dirty() const { return (bits_ & kDirtyBit) != 0; }
  void set_dirty(bool dirty) { bits_ = dirty ? bits_ | kDirtyBit : bits_ & ~kDirtyBit; }

  uint32_t newest = UINT32_MAX;  ///< id of the newest instance

 private:
  static constexpr uint32_t kCountMask = (1U << 25) - 1;
  static constexpr unsigned kCodesShift = 25;
  static constexpr uint32_t kCodesMask = 15;
  static constexpr unsigned kStateShift = 29;
  static constexpr uint32_t kDirtyBit = 1U << 31;

  uint32_t bits_;
};

}  // namespace ventaric
