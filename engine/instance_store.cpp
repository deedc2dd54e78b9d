#include "engine/instance_store.h"

#include <cassert>

#include "engine/pattern_walker.h"

namespace ventaric {

uint32_t InstanceStore::SlotsFor(size_t codes) {
  if (codes < 2) return 0;
  return static_cast<uint32_t>(codes <= kFullEnumerationCodes ? uint64_t{1} << codes
                                                              : PatternCount(codes));
}

void InstanceStore::Reserve(uint64_t slots) {
  block_ = MakeLargeArray<PatternInstance>(slots);
  block_free_ = slots;
  block_next_ = block_.get();
}

InstanceStore::Holder& InstanceStore::Open(TExp& e) {
  assert(static_cast<size_t>(e.index) == holders_.size());
  Holder& holder = holders_.emplace_back();
  holder.exp = &e;
  holder.base = next_base_;
  const size_t codes = e.digits.size();
  if (codes < 2) return holder;
  holder.by_mask = codes <= kFullEnumerationCodes;
  holder.size = SlotsFor(codes);
  assert(uint64_t{next_base_} + holder.size < kNoRecord);
  next_base_ += holder.size;
  filled_.push_back({holder.base, static_cast<uint32_t>(holders_.size() - 1)});
  while ((block_holders_.size() << kBlockBits) < next_base_) {
    block_holders_.push_back(static_cast<uint32_t>(filled_.size() - 1));
  }
  if (holder.size <= block_free_) {
    holder.slots = block_next_;
    block_next_ += holder.size;
    block_free_ -= holder.size;
  } else {
    holder.own_slots = std::make_unique_for_overwrite<PatternInstance[]>(holder.size);
    holder.slots = holder.own_slots.get();
  }
  if (holder.by_mask) {
    // Masks that pick fewer than two digits have no pattern.
    holder.slots[0].record = kNoRecord;
    for (size_t k = 0; k < codes; ++k) holder.slots[uint64_t{1} << k].record = kNoRecord;
  } else {
    holder.masks = std::make_unique_for_overwrite<uint64_t[]>(holder.size);
  }
  return holder;
}

// The holder of the block's first id, or a later one: the last holder with slots that starts at
// or before id. Each has at least 4 slots, so at most 16 start inside one block.
size_t InstanceStore::FilledOf(uint32_t id) const {
  size_t k = block_holders_[id >> kBlockBits];
  while (k + 1 < filled_.size() && filled_[k + 1].base <= id) ++k;
  return k;
}

}  // namespace ventaric
