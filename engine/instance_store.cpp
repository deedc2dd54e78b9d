#include "engine/instance_store.h"

#include <cassert>

#include "engine/pattern_walker.h"

namespace ventaric {

uint32_t InstanceStore::SlotsFor(size_t codes) {
  if (codes < 2) return 0;
  return static_cast<uint32_t>(codes <= kFullEnumerationCodes ? uint64_t{1} << codes
                                                              : PatternCount(codes));
}

InstanceStore::InstanceStore(uint64_t slots)
    : block_(MakeLargeArrayForOverwrite<PatternInstance>(slots)), block_slots_(slots) {}

InstanceStore::Holder& InstanceStore::Open(TExp& e) {
  assert(static_cast<size_t>(e.index) == holder_of_.size());
  const size_t codes = e.digits.size();
  if (codes < 2) {
    holder_of_.push_back(kNoRecord);
    no_slots_ = {};
    no_slots_.exp = &e;
    return no_slots_;
  }
  holder_of_.push_back(static_cast<uint32_t>(holders_.size()));
  Holder& holder = holders_.emplace_back();
  holder.exp = &e;
  holder.base = next_base_;
  holder.by_mask = codes <= kFullEnumerationCodes;
  holder.size = SlotsFor(codes);
  holder.slots = PlaceSlots(holder);
  assert(uint64_t{holder.base} + holder.size < kNoRecord);
  next_base_ = holder.base + holder.size;
  while ((block_holders_.size() << kBlockBits) < next_base_) {
    block_holders_.push_back(static_cast<uint32_t>(holders_.size() - 1));
  }
  if (holder.by_mask) {
    // Masks that pick fewer than two digits have no pattern.
    holder.slots[0].record = kNoRecord;
    for (size_t k = 0; k < codes; ++k) holder.slots[uint64_t{1} << k].record = kNoRecord;
  } else {
    holder.masks = RankedMasks(holder.size, codes);
  }
  return holder;
}

// The block takes the arrays while they fit. Each later one has its own memory and starts at
// a multiple of 64 ids, so that every run of 64 ids from the first of them lies in one array.
PatternInstance* InstanceStore::PlaceSlots(Holder& holder) {
  if (runs_.empty() && holder.size <= block_slots_ - block_end_) {
    PatternInstance* slots = block_.get() + block_end_;
    block_end_ += holder.size;
    return slots;
  }
  holder.base = (holder.base + kRunMask) & ~kRunMask;
  if (runs_.empty()) later_base_ = holder.base;
  PatternInstance* slots =
      later_.emplace_back(MakeLargeArrayForOverwrite<PatternInstance>(holder.size)).get();
  for (uint32_t run = 0; run < holder.size; run += kRunMask + 1) runs_.push_back(slots + run);
  return slots;
}

// The holder of the block's first id, or a later one: the last holder that starts at or before
// id. Each has at least 4 slots, so at most 16 start inside one block.
size_t InstanceStore::HolderOf(uint32_t id) const {
  size_t k = block_holders_[id >> kBlockBits];
  while (k + 1 < holders_.size() && holders_[k + 1].base <= id) ++k;
  return k;
}

}  // namespace ventaric
