#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/large_array.h"
#include "engine/pattern_key.h"

namespace ventaric {

/// No record: an empty slot of the index, a mask without an instance.
inline constexpr uint32_t kNoRecord = UINT32_MAX;

/// Open-addressing table from packed keys of one length to record ids: linear probing over
/// {key, id} slots, load at most 3/4, slot picked by the hash's high bits scaled to the table
/// size (so any size works and the table can be sized exactly). A probe compares keys only.
template <typename Key>
class KeyTable {
 public:
  /// Makes room for `keys` keys without growing.
  void Reserve(size_t keys) {
    if (keys * 4 > capacity_ * 3) Rehash(keys * 4 / 3 + 1);
  }

  /// Where the probe for `hash` starts (nullptr when the table is empty), to prefetch.
  const void* HomeSlot(uint64_t hash) const { return slots_.get() + Home(hash); }

  /// The id slot of `key`. An absent key is added first with id `absent_id`, and `added` set.
  uint32_t* FindOrAdd(Key key, uint64_t hash, uint32_t absent_id, bool& added) {
    if (capacity_ > 0) {
      for (size_t i = Home(hash);; i = Next(i)) {
        if (slots_[i].key == key) return &slots_[i].id;
        if (!(slots_[i].key == Key{})) continue;
        if ((used_ + 1) * 4 > capacity_ * 3) break;
        slots_[i] = {key, absent_id};
        ++used_;
        added = true;
        return &slots_[i].id;
      }
    }
    Rehash(capacity_ * 2 + 8);
    ++used_;
    added = true;
    return Place(key, hash, absent_id);
  }

  /// The id in the slot where the probe for `key` starts, kNoRecord when another key is
  /// there (a guess good enough to prefetch the record).
  uint32_t PeekHome(Key key, uint64_t hash) const {
    if (capacity_ == 0) return kNoRecord;
    const Slot& slot = slots_[Home(hash)];
    return slot.key == key ? slot.id : kNoRecord;
  }

 private:
  // Packed to 4 bytes: 12-byte slots for one-word keys, 20 for two-word ones.
#pragma pack(push, 4)
  struct Slot {
    Key key;
    uint32_t id;
  };
#pragma pack(pop)

  size_t Home(uint64_t hash) const {
    __extension__ typedef unsigned __int128 Wide;
    return static_cast<size_t>((static_cast<Wide>(hash) * capacity_) >> 64);
  }
  size_t Next(size_t i) const { return i + 1 == capacity_ ? 0 : i + 1; }

  uint32_t* Place(Key key, uint64_t hash, uint32_t id) {
    size_t i = Home(hash);
    while (!(slots_[i].key == Key{})) i = Next(i);
    slots_[i] = {key, id};
    return &slots_[i].id;
  }

  // Moves every slot to a table of `capacity` slots; keys are rehashed from the slots alone.
  void Rehash(size_t capacity) {
    LargeArray<Slot> old = std::move(slots_);
    const size_t old_capacity = capacity_;
    slots_ = MakeLargeArray<Slot>(capacity);
    capacity_ = capacity;
    for (size_t i = 0; i < old_capacity; ++i) {
      if (!(old[i].key == Key{})) Place(old[i].key, HashKey(old[i].key.Packed()), old[i].id);
    }
  }

  LargeArray<Slot> slots_;
  size_t capacity_ = 0;
  size_t used_ = 0;
};

/// A key of up to 9 codes.
struct ShortKey {
  uint64_t bits = 0;
  PatternKey Packed() const { return bits; }
  friend bool operator==(ShortKey, ShortKey) = default;
};

/// A key of 10 to 15 codes, in two words so that its slot stays 20 bytes.
struct LongKey {
  uint64_t low = 0;
  uint64_t high = 0;
  PatternKey Packed() const { return static_cast<PatternKey>(high) << 64 | low; }
  friend bool operator==(LongKey, LongKey) = default;
};

/// Finds the record of a pattern string: one table per length, 12-byte slots up to 9 codes.
class PatternIndex {
 public:
  /// Sizes the table of each length for `keys[codes]` keys.
  void Reserve(const std::array<uint64_t, kMaxPatternCodes + 1>& keys) {
    for (size_t codes = 1; codes <= kMaxPatternCodes; ++codes) {
      if (codes <= kShortPatternCodes) {
        short_[codes].Reserve(keys[codes]);
      } else {
        long_[codes - kShortPatternCodes - 1].Reserve(keys[codes]);
      }
    }
  }

  // The prefetch stays outside any branch: g++ 12 drops a prefetch made under a condition.
  void Prefetch(size_t codes, uint64_t hash) const {
    __builtin_prefetch(codes <= kShortPatternCodes
                           ? short_[codes].HomeSlot(hash)
                           : long_[codes - kShortPatternCodes - 1].HomeSlot(hash));
  }

  /// The id where the probe for `key` starts, if that slot holds the key; else kNoRecord.
  uint32_t PeekHome(PatternKey key, size_t codes, uint64_t hash) const {
    if (codes <= kShortPatternCodes) return short_[codes].PeekHome(Short(key), hash);
    return long_[codes - kShortPatternCodes - 1].PeekHome(Long(key), hash);
  }

  /// The id slot of `key` (of `codes` codes). An absent key is added first with id
  /// `absent_id`, and `added` set.
  uint32_t* FindOrAdd(PatternKey key, size_t codes, uint64_t hash, uint32_t absent_id,
                      bool& added) {
    if (codes <= kShortPatternCodes) {
      return short_[codes].FindOrAdd(Short(key), hash, absent_id, added);
    }
    return long_[codes - kShortPatternCodes - 1].FindOrAdd(Long(key), hash, absent_id, added);
  }

 private:
  static ShortKey Short(PatternKey key) { return {static_cast<uint64_t>(key)}; }
  static LongKey Long(PatternKey key) {
    return {static_cast<uint64_t>(key), static_cast<uint64_t>(key >> 64)};
  }

  std::array<KeyTable<ShortKey>, kShortPatternCodes + 1> short_;
  std::array<KeyTable<LongKey>, kMaxPatternCodes - kShortPatternCodes> long_;
};

}  // namespace ventaric
