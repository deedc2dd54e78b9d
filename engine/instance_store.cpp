#include "engine/instance_store.h"

#include <algorithm>
#include <cassert>

#include "engine/pattern_walker.h"

namespace ventaric {

InstanceStore::Holder& InstanceStore::Open(TExp& e) {
  assert(static_cast<size_t>(e.index) == holders_.size());
  Holder& holder = holders_.emplace_back();
  holder.exp = &e;
  holder.base = next_base_;
  const size_t codes = e.digits.size();
  if (codes < 2) return holder;
  holder.by_mask = codes <= kFullEnumerationCodes;
  holder.size = static_cast<uint32_t>(holder.by_mask ? uint64_t{1} << codes : PatternCount(codes));
  assert(uint64_t{next_base_} + holder.size < kNoRecord);
  next_base_ += holder.size;
  holder.slots = std::make_unique_for_overwrite<PatternInstance[]>(holder.size);
  if (holder.by_mask) {
    // Masks that pick fewer than two digits have no pattern.
    holder.slots[0].record = kNoRecord;
    for (size_t k = 0; k < codes; ++k) holder.slots[uint64_t{1} << k].record = kNoRecord;
  } else {
    holder.masks = std::make_unique_for_overwrite<uint64_t[]>(holder.size);
  }
  return holder;
}

// The last holder before `end` that starts at or before id: it holds id, since an empty holder
// shares the base of the next one.
size_t InstanceStore::HolderBefore(uint32_t id, size_t end) const {
  if (end > 0 && holders_[end - 1].base <= id) return end - 1;
  const auto after =
      std::upper_bound(holders_.begin(), holders_.begin() + static_cast<ptrdiff_t>(end), id,
                       [](uint32_t i, const Holder& h) { return i < h.base; });
  return static_cast<size_t>(after - holders_.begin()) - 1;
}

}  // namespace ventaric
