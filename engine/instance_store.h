#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/large_array.h"
#include "engine/pattern_index.h"
#include "engine/records.h"

namespace ventaric {

/// One instance of a pattern: its record and the next older instance of the same record (an
/// instance id, or kNoRecord at the end). kNoRecord as record: the mask has no instance.
struct PatternInstance {
  uint32_t record;
  uint32_t older;
};

/// The instances of every expression's patterns, one contiguous array per expression (those of
/// the taps share one allocation). An instance id is the array's base plus the slot: the mask
/// itself when every mask of the expression is enumerated, else the instance's rank, with its
/// mask kept beside it.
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
    std::unique_ptr<PatternInstance[]> own_slots;  ///< when the slots are not in the shared block
    std::unique_ptr<uint64_t[]> masks;             ///< by rank, when not by mask

    /// Records an instance at `mask`; returns its id.
    uint32_t Add(uint64_t mask, uint32_t record, uint32_t older) {
      const uint32_t slot = by_mask ? static_cast<uint32_t>(mask) : ranked++;
      if (!by_mask) masks[slot] = mask;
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

  /// Allocates `slots` slots at once for the arrays opened next (the taps').
  void Reserve(uint64_t slots);

  /// Opens the array of expression e, the next in index order.
  Holder& Open(TExp& e);

  Holder& OfExpression(const TExp& e) { return holders_[static_cast<size_t>(e.index)]; }
  /// Calls visit(expression, mask) for every instance of the list that starts at instance
  /// `newest` and goes on through `older`, newest first (removed instances included).
  template <typename Visit>
  void ForEachInList(uint32_t newest, Visit&& visit) const;

  /// Calls visit(record) for every instance in `holder` that shares a digit with `mask` and
  /// none with `used` (those that earlier extractions have not removed).
  template <typename Visit>
  static void ForEachOverlapping(const Holder& holder, uint64_t used, uint64_t mask, Visit&& visit);

 private:
  struct Filled {
    uint32_t base;
    uint32_t holder;
  };

  size_t FilledOf(uint32_t id) const;

  static constexpr unsigned kBlockBits = 6;

  std::vector<Holder> holders_;          // by expression index
  std::vector<Filled> filled_;           // the holders with slots, in order
  std::vector<uint32_t> block_holders_;  // per block of 64 ids: the filled_ entry of its first
  uint32_t next_base_ = 0;
  LargeArray<PatternInstance> block_;  // shared by the arrays opened after Reserve
  uint64_t block_free_ = 0;
  PatternInstance* block_next_ = nullptr;
};

template <typename Visit>
void InstanceStore::ForEachInList(uint32_t newest, Visit&& visit) const {
  if (newest == kNoRecord) return;
  // Ids fall along the list, so the holder stays or moves back, most often to the one before.
  size_t k = FilledOf(newest);
  for (uint32_t id = newest; id != kNoRecord;) {
    if (id < filled_[k].base) k = filled_[k - 1].base <= id ? k - 1 : FilledOf(id);
    const Holder& holder = holders_[filled_[k].holder];
    visit(*holder.exp, holder.MaskOf(id));
    id = holder[id].older;
  }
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
