#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/large_array.h"
#include "engine/pattern_index.h"
#include "engine/records.h"
#include "model/digit_string.h"

namespace ventaric {

/// One instance of a pattern: its record and the next older instance of the same record (an
/// instance id, or kNoRecord at the end). kNoRecord as record: the mask has no instance.
struct PatternInstance {
  uint32_t record;
  uint32_t older;
};

/// The masks of an expression's instances by rank: the low 32 bits of each, and bit 32 apart,
/// only for strings of 33 codes, the longest there are. Strings of more than 16 codes keep their
/// masks, one per pattern.
class RankedMasks {
 public:
  static_assert(kMaxCodes <= 40);

  RankedMasks() = default;
  RankedMasks(uint32_t size, size_t codes)
      : low_(std::make_unique_for_overwrite<uint32_t[]>(size)),
        high_(codes > 32 ? std::make_unique_for_overwrite<uint8_t[]>(size) : nullptr) {}

  void Set(uint32_t rank, uint64_t mask) {
    low_[rank] = static_cast<uint32_t>(mask);
    if (high_) high_[rank] = static_cast<uint8_t>(mask >> 32);
  }
  uint64_t operator[](uint32_t rank) const {
    return high_ ? (low_[rank] | uint64_t{high_[rank]} << 32) : low_[rank];
  }

 private:
  std::unique_ptr<uint32_t[]> low_;
  std::unique_ptr<uint8_t[]> high_;
};

/// The instances of every expression's patterns, one contiguous array per expression: those of
/// the taps share one block, and the later ones start on runs of 64 ids, so that an instance id
/// leads straight to its slot. An instance id is the array's base plus the slot: the mask
/// itself when every mask of the expression is enumerated, else the instance's rank, with its
/// mask kept beside it.
///
/// Each record's instances form a list through `older`, newest first. Once the taps are in, the
/// taps' instances are grouped by record (GroupByRecord): following a long list from slot to
/// slot costs one cache miss per instance, reading a group costs a few per record.
class InstanceStore {
 public:
  /// The instance array of one expression.
  struct Holder {
    TExp* exp = nullptr;
    uint32_t base = 0;     ///< id of slot 0
    uint32_t size = 0;     ///< slots
    uint32_t ranked = 0;   ///< slots filled so far, when not by mask
    bool by_mask = false;  ///< the slot is the mask
    PatternInstance* slots = nullptr;
    RankedMasks masks;  ///< by rank, when not by mask

    /// Records an instance at `mask`; returns its id.
    uint32_t Add(uint64_t mask, uint32_t record, uint32_t older) {
      const uint32_t slot = by_mask ? static_cast<uint32_t>(mask) : ranked++;
      if (!by_mask) masks.Set(slot, mask);
      slots[slot] = {record, older};
      return base + slot;
    }
    /// Marks a mask that has no instance.
    void Skip(uint64_t mask) {
      if (by_mask) slots[mask].record = kNoRecord;
    }
    uint64_t MaskOf(uint32_t id) const { return by_mask ? id - base : masks[id - base]; }
    const PatternInstance& operator[](uint32_t id) const { return slots[id - base]; }
  };

  /// The slots of the array of an expression of `codes` codes.
  static uint32_t SlotsFor(size_t codes);

  /// A store with `slots` slots allocated at once for the arrays opened first (the taps').
  explicit InstanceStore(uint64_t slots);

  /// Opens the array of expression e, the next in index order.
  Holder& Open(TExp& e);

  /// Groups the instances made so far by record, newest first within a group, for records 0 to
  /// `records` - 1; count_of(r) is the number of instances of record r. The groups are kept in
  /// the `older` fields of the shared block, which lists no longer follow below the groups.
  template <typename CountOf>
  void GroupByRecord(uint32_t records, CountOf&& count_of);
  bool grouped() const { return !group_start_.empty(); }

  /// The array of an expression that has instances (of two codes or more).
  Holder& OfExpression(const TExp& e) { return holders_[holder_of_[static_cast<size_t>(e.index)]]; }
  /// Calls visit(expression, mask) for every instance of the list that starts at instance
  /// `newest` and goes on through `older`, newest first (removed instances included).
  template <typename Visit>
  void ForEachInList(uint32_t newest, Visit&& visit) const;

  /// Calls visit(record) for every instance in `holder` that shares a digit with `mask` and
  /// none with `used` (those that earlier extractions have not removed).
  template <typename Visit>
  static void ForEachOverlapping(const Holder& holder, uint64_t used, uint64_t mask, Visit&& visit);

 private:
  size_t HolderOf(uint32_t id) const;
  uint32_t Older(uint32_t id) const;
  PatternInstance* PlaceSlots(Holder& holder);

  static constexpr unsigned kRunBits = 6;
  static constexpr uint32_t kRunMask = (1U << kRunBits) - 1;

  static constexpr unsigned kBlockBits = 6;

  std::vector<Holder> holders_;          // the arrays of expressions with slots, in order
  std::vector<uint32_t> holder_of_;      // by expression index: its array in holders_
  Holder no_slots_;                      // what Open gives an expression without patterns
  std::vector<uint32_t> block_holders_;  // per block of 64 ids: the holder of its first
  uint32_t next_base_ = 0;
  LargeArray<PatternInstance> block_;  // the taps' slots, at their ids
  uint64_t block_slots_ = 0;
  uint32_t block_end_ = 0;                          // ids below this are slots of the block
  std::vector<LargeArray<PatternInstance>> later_;  // the arrays after the block
  uint32_t later_base_ = 0;                         // the first id of the first of them
  std::vector<PatternInstance*> runs_;  // by run of 64 ids from later_base_ on: its first slot
  mutable std::vector<uint32_t> list_;  // the ids of the list being walked
  uint32_t grouped_end_ = 0;            // instances below this id are grouped by record
  std::vector<uint32_t> group_start_;   // by record, and one past the last record: where its
                                        // group starts among the block's `older` fields
};

// The list is followed first on its own: each step then costs one load, where finding the
// holder of every instance on the way would add the loads of the holder search to each step.
template <typename Visit>
void InstanceStore::ForEachInList(uint32_t newest, Visit&& visit) const {
  list_.clear();
  uint32_t id = newest;
  for (; id != kNoRecord && id >= grouped_end_; id = Older(id)) list_.push_back(id);
  // The rest of the list is every grouped instance of the record, in the same order.
  if (id != kNoRecord) {
    const uint32_t record = block_[id].record;
    for (uint32_t k = group_start_[record]; k < group_start_[record + 1]; ++k) {
      list_.push_back(block_[k].older);
    }
  }
  if (list_.empty()) return;
  // Ids fall along the list, so the holder stays or moves back, most often to the one before.
  size_t k = HolderOf(newest);
  for (const uint32_t i : list_) {
    if (i < holders_[k].base) k = holders_[k - 1].base <= i ? k - 1 : HolderOf(i);
    const Holder& holder = holders_[k];
    visit(*holder.exp, holder.MaskOf(i));
  }
}

// A counting sort by record over the block, in ascending id order, each group filled from its
// end: newest first. Group k's entries take the `older` fields of slots below the instance
// count, which only lists of instances below grouped_end_ would read.
template <typename CountOf>
void InstanceStore::GroupByRecord(uint32_t records, CountOf&& count_of) {
  group_start_.resize(size_t{records} + 1);
  uint32_t end = 0;
  for (uint32_t r = 0; r < records; ++r) {
    end += static_cast<uint32_t>(count_of(r));
    group_start_[r] = end;
  }
  group_start_[records] = end;
  for (const Holder& holder : holders_) {
    if (holder.base >= block_end_) break;
    const uint32_t slots = holder.by_mask ? holder.size : holder.ranked;
    for (uint32_t slot = 0; slot < slots; ++slot) {
      const uint32_t record = holder.slots[slot].record;
      if (record != kNoRecord) block_[--group_start_[record]].older = holder.base + slot;
    }
  }
  assert(group_start_[0] == 0);
  grouped_end_ = block_end_;
}

inline uint32_t InstanceStore::Older(uint32_t id) const {
  if (id < block_end_) return block_[id].older;
  return runs_[(id - later_base_) >> kRunBits][id & kRunMask].older;
}

template <typename Visit>
void InstanceStore::ForEachOverlapping(const Holder& holder, uint64_t used, uint64_t mask,
                                       Visit&& visit) {
  if (!holder.by_mask) {
    for (uint32_t slot = 0; slot < holder.ranked; ++slot) {
      const uint64_t m = holder.masks[slot];
      if ((m & mask) != 0 && (m & used) == 0) {
        visit(holder.slots[slot].record);
      }
    }
    return;
  }
  // Every submask of the free digits that meets `mask`: a nonempty part of `mask` joined with
  // any part of the other free digits.
  const uint64_t all = holder.size - uint64_t{1};
  const uint64_t others = all & ~used & ~mask;
  for (uint64_t part = mask; part != 0; part = (part - 1) & mask) {
    for (uint64_t rest = others;; rest = (rest - 1) & others) {
      const uint32_t record = holder.slots[part | rest].record;
      if (record != kNoRecord) visit(record);
      if (rest == 0) break;
    }
  }
}

}  // namespace ventaric
