#include "engine/pattern_dictionary.h"

#include <algorithm>
#include <cassert>

namespace ventaric {

namespace {

bool InDictionary(const TExp& record) { return record.slot.state == PatternState::kInDictionary; }

// Heap order: higher count first, then the earlier record.
bool LowerPriority(int32_t count_a, uint32_t seq_a, int32_t count_b, uint32_t seq_b) {
  return count_a < count_b || (count_a == count_b && seq_a > seq_b);
}

// Unlinks the instances removed as overlapping, keeping the others newest first.
void DropRemovedInstances(TExp& record) {
  TOcc** link = &record.occs;
  for (TOcc* occ = record.occs; occ != nullptr; occ = occ->next) {
    if (!occ->live) continue;
    *link = occ;
    link = &occ->next;
  }
  *link = nullptr;
}

}  // namespace

void PatternDictionary::EnumPatterns(TExp& e) {
  if (e.digits.size() <= kFullEnumerationCodes) {
    e.instances.reserve((size_t{1} << e.digits.size()) - e.digits.size() - 1);
  }
  ForEachPattern(e.digits, [&](uint64_t mask, const PatternKey& key) {
    TExp* record = Find(key);
    if (record == nullptr) {
      record = &MakeRecord(key);
    } else if (record->slot.enum_exp == &e && (record->slot.enum_union & mask) != 0) {
      return;  // overlaps an instance of the same pattern in e, met first with a smaller mask
    }
    AddInstance(*record, e, mask);
  });
}

TExp* PatternDictionary::TakeBest() {
  size_t best_length = 0;
  for (size_t length = kMaxCodes; length > 0; --length) {
    if (buckets_[length].multiple > 0) {
      best_length = length;
      break;
    }
  }
  for (size_t length = kMaxCodes; length > best_length; --length) DropChanged(buckets_[length]);
  if (best_length == 0) return nullptr;

  Bucket& bucket = buckets_[best_length];
  SettleChanged(bucket);
  TExp* best = PopBest(bucket);
  DropRemovedInstances(*best);
  best->slot.state = PatternState::kExtracted;
  --bucket.multiple;
  --live_;
  return best;
}

// Only overlapping instances need their pattern looked at; an instance whose pattern has left
// the dictionary is left alone and forgotten here, as it can no longer be removed.
void PatternDictionary::RemoveOverlapping(TExp& x, uint64_t mask) {
  size_t kept = 0;
  for (TOcc* occ : x.instances) {
    if (!occ->live) continue;
    if ((occ->mask & mask) == 0) {
      x.instances[kept++] = occ;
      continue;
    }
    if (!InDictionary(*occ->owner)) continue;
    occ->live = false;
    SetCount(*occ->owner, occ->owner->count - 1);
  }
  x.instances.resize(kept);
}

std::vector<const TExp*> PatternDictionary::InOrder() const {
  std::vector<const TExp*> records;
  for (size_t length = kMaxCodes; length > 0; --length) {
    for (const TExp* record : buckets_[length].order) {
      if (InDictionary(*record)) records.push_back(record);
    }
  }
  return records;
}

// Looks up the pattern; a slot whose record has left the dictionary is reused for the next
// record of the same string, which then goes behind every record of its length.
inline TExp* PatternDictionary::Find(const PatternKey& key) {
  const size_t mask = index_.size() - 1;
  for (size_t i = key.hash & mask; index_[i].record != nullptr; i = (i + 1) & mask) {
    if (index_[i].hash == key.hash && index_[i].record->digits == key.codes) {
      return InDictionary(*index_[i].record) ? index_[i].record : nullptr;
    }
  }
  return nullptr;
}

void PatternDictionary::Insert(TExp* record) {
  const uint64_t hash = record->slot.hash;
  const size_t mask = index_.size() - 1;
  size_t i = hash & mask;
  for (; index_[i].record != nullptr; i = (i + 1) & mask) {
    if (index_[i].hash == hash && index_[i].record->digits == record->digits) {
      index_[i].record = record;
      return;
    }
  }
  index_[i] = {hash, record};
  if (++index_used_ * 2 > index_.size()) Grow();
}

void PatternDictionary::Grow() {
  std::vector<IndexSlot> old = std::move(index_);
  index_.assign(old.size() * 2, IndexSlot{});
  index_used_ = 0;
  for (const IndexSlot& slot : old) {
    if (slot.record != nullptr) Insert(slot.record);
  }
}

TExp& PatternDictionary::MakeRecord(const PatternKey& key) {
  TExp& record = arena_.NewExp();
  record.digits = key.codes;
  record.slot.hash = key.hash;
  record.slot.seq = next_seq_++;
  buckets_[record.digits.size()].order.push_back(&record);
  Insert(&record);
  ++live_;
  return record;
}

inline void PatternDictionary::AddInstance(TExp& record, TExp& e, uint64_t mask) {
  TOcc& occ = arena_.NewOcc();
  occ.exp = &e;
  occ.mask = mask;
  occ.owner = &record;
  occ.next = record.occs;
  record.occs = &occ;
  if (record.slot.enum_exp != &e) {
    record.slot.enum_exp = &e;
    record.slot.enum_union = 0;
  }
  record.slot.enum_union |= mask;
  e.instances.push_back(&occ);
  SetCount(record, record.count + 1);
}

inline void PatternDictionary::SetCount(TExp& record, int32_t count) {
  Bucket& bucket = buckets_[record.digits.size()];
  if ((record.count >= 2) != (count >= 2)) bucket.multiple += count >= 2 ? 1 : -1;
  record.count = count;
  if (!record.slot.dirty) {
    record.slot.dirty = true;
    bucket.changed.push_back(&record);
  }
}

void PatternDictionary::Drop(TExp& record) {
  assert(record.count <= 1);
  record.slot.state = PatternState::kDropped;
  --live_;
}

// Every live record of count 1 or less has changed since its bucket was last looked at, so the
// changed list holds all that a choice passing this bucket drops.
void PatternDictionary::DropChanged(Bucket& bucket) {
  for (TExp* record : bucket.changed) {
    record->slot.dirty = false;
    if (InDictionary(*record)) Drop(*record);
  }
  bucket.changed.clear();
}

void PatternDictionary::SettleChanged(Bucket& bucket) {
  for (TExp* record : bucket.changed) {
    record->slot.dirty = false;
    if (!InDictionary(*record)) continue;
    if (record->count <= 1) {
      Drop(*record);
      continue;
    }
    bucket.heap.push_back({record->count, record->slot.seq, record});
    std::push_heap(bucket.heap.begin(), bucket.heap.end(), [](const auto& a, const auto& b) {
      return LowerPriority(a.count, a.seq, b.count, b.seq);
    });
  }
  bucket.changed.clear();
}

TExp* PatternDictionary::PopBest(Bucket& bucket) {
  const auto lower = [](const HeapEntry& a, const HeapEntry& b) {
    return LowerPriority(a.count, a.seq, b.count, b.seq);
  };
  while (!bucket.heap.empty()) {
    const HeapEntry top = bucket.heap.front();
    std::pop_heap(bucket.heap.begin(), bucket.heap.end(), lower);
    bucket.heap.pop_back();
    if (InDictionary(*top.record) && top.record->count == top.count) return top.record;
  }
  assert(false && "a length with records of count 2 or more has none in its heap");
  return nullptr;
}

}  // namespace ventaric
