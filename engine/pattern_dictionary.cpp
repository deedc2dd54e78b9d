#include "engine/pattern_dictionary.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "engine/pattern_string.h"

namespace ventaric {

namespace {

// Patterns whose index slot is prefetched before they are looked up, and how many patterns
// ahead the record that the slot names is prefetched.
constexpr size_t kLookahead = 16;
constexpr size_t kRecordLookahead = 8;
// Below this many patterns the records stay in the cache, and peeking at a slot early to
// prefetch one costs more than it saves.
constexpr uint64_t kPrefetchRecordsFrom = uint64_t{1} << 18;
// Records whose counts are lowered together after their entries were prefetched.
constexpr size_t kLowerBatch = 32;

// Heap order: higher count first, then the earlier record.
bool LowerPriority(int32_t count_a, uint32_t id_a, int32_t count_b, uint32_t id_b) {
  return count_a < count_b || (count_a == count_b && id_a > id_b);
}

}  // namespace

PatternDictionary::PatternDictionary(RecordArena& arena, const CountsByLength& patterns,
                                     uint64_t instance_slots)
    : arena_(arena), instances_(instance_slots) {
  index_.Reserve(patterns);
  uint64_t total = 0;
  for (const uint64_t n : patterns) total += n;
  records_.reserve(total);
  prefetch_records_ = total >= kPrefetchRecordsFrom;
}

void PatternDictionary::EnumPatterns(TExp& e) {
  InstanceStore::Holder& holder = instances_.Open(e);
  // The taps come in before the first choice, the subexpressions after it.
  const bool taps = BeforeFirstChoice();
  if (prefetch_records_ && taps) {
    EnumPatternsAhead<true, true>(holder);
  } else if (prefetch_records_) {
    EnumPatternsAhead<true, false>(holder);
  } else if (taps) {
    EnumPatternsAhead<false, true>(holder);
  } else {
    EnumPatternsAhead<false, false>(holder);
  }
}

// The index slots of the next kLookahead patterns (and, in a large dictionary, the records of
// the next kRecordLookahead) are prefetched while earlier patterns are added, in the same
// ascending mask order. The choice is made once per expression: a test inside the loop costs
// the large dictionaries their prefetches.
template <bool kPrefetchRecords, bool kBeforeFirstChoice>
void PatternDictionary::EnumPatternsAhead(InstanceStore::Holder& holder) {
  std::array<Pending, kLookahead> ahead;
  size_t seen = 0;
  walker_.ForEach(holder.exp->digits, [&](uint64_t mask, PatternKey key, size_t codes) {
    const uint64_t hash = HashKey(key);
    index_.Prefetch(codes, hash);
    ahead[seen % kLookahead] = {mask, key, hash, codes};
    ++seen;
    if (kPrefetchRecords && seen > kRecordLookahead) {
      const Pending& next = ahead[(seen - 1 - kRecordLookahead) % kLookahead];
      const uint32_t id = index_.PeekHome(next.key, next.codes, next.hash);
      __builtin_prefetch(records_.data() + (id == kNoRecord ? 0 : id));
    }
    if (seen >= kLookahead) AddPattern<kBeforeFirstChoice>(holder, ahead[seen % kLookahead]);
  });
  for (size_t i = seen >= kLookahead ? seen - kLookahead + 1 : 0; i < seen; ++i) {
    AddPattern<kBeforeFirstChoice>(holder, ahead[i % kLookahead]);
  }
}

// The first choice comes after the taps' patterns are all in and before any instance is
// removed, so each record's count is then the length of its list.
TExp* PatternDictionary::TakeBest() {
  if (BeforeFirstChoice()) {
    instances_.GroupByRecord(static_cast<uint32_t>(records_.size()),
                             [this](uint32_t id) { return records_[id].count(); });
    CountMultiples();
  }
  size_t best_length = 0;
  for (size_t length = kMaxPatternCodes; length > 0; --length) {
    if (buckets_[length].multiple > 0) {
      best_length = length;
      break;
    }
  }
  SortNewRecords(best_length);
  for (size_t length = kMaxPatternCodes; length > best_length; --length) {
    DropChanged(buckets_[length]);
  }
  if (best_length == 0) return nullptr;

  Bucket& bucket = buckets_[best_length];
  SettleChanged(bucket);
  const uint32_t best = PopBest(bucket);
  records_[best].set_state(PatternState::kExtracted);
  --bucket.multiple;
  --live_;
  return &MakeSubexpression(best);
}

// Only the instances that are still live can be removed; those of records that have left the
// dictionary are left alone.
void PatternDictionary::RemoveOverlapping(const TExp& x, uint64_t mask) {
  std::array<uint32_t, kLowerBatch> batch;
  size_t n = 0;
  InstanceStore::ForEachOverlapping(instances_.OfExpression(x), x.used & ~mask, mask,
                                    [&](uint32_t id) {
                                      __builtin_prefetch(&records_[id]);
                                      batch[n++] = id;
                                      if (n == kLowerBatch) {
                                        LowerCounts(batch.data(), n);
                                        n = 0;
                                      }
                                    });
  LowerCounts(batch.data(), n);
}

std::vector<PatternView> PatternDictionary::InOrder() const {
  std::vector<PatternView> views;
  for (size_t codes = kMaxPatternCodes; codes > 0; --codes) {
    for (uint32_t id = 0; id < records_.size(); ++id) {
      const PatternRecord& record = records_[id];
      if (record.codes() != codes || record.state() != PatternState::kInDictionary) continue;
      PatternView view{id, {}, record.count(), {}};
      instances_.ForEachInList(record.newest, [&](const TExp& x, uint64_t mask) {
        if (view.pattern.size() == 0) view.pattern = PatternString(x.digits, mask);
        if ((mask & x.used) == 0) view.instances.emplace_back(x.index, mask);
      });
      views.push_back(std::move(view));
    }
  }
  return views;
}

// Before the first choice nothing has left the dictionary.
template <bool kBeforeFirstChoice>
inline void PatternDictionary::AddPattern(InstanceStore::Holder& holder, const Pending& pattern) {
  bool added = false;
  uint32_t* slot = index_.FindOrAdd(pattern.key, pattern.codes, pattern.hash,
                                    static_cast<uint32_t>(records_.size()), added);
  if (!added && (kBeforeFirstChoice || InDictionary(*slot))) {
    const uint32_t id = *slot;
    PatternRecord& record = records_[id];
    // An instance overlapping one of the same pattern in this expression, met first with a
    // smaller mask, is not recorded.
    if (record.newest >= holder.base && OverlapsOwnInstance(holder, record.newest, pattern.mask)) {
      holder.Skip(pattern.mask);
      return;
    }
    record.newest = holder.Add(pattern.mask, id, record.newest);
    StoreCount<kBeforeFirstChoice>(id, record.count() + 1);
    return;
  }
  // A slot whose record has left the dictionary is reused for the next record of the same
  // string, which then goes behind every record of its length.
  const uint32_t id = NewRecord(pattern.codes);
  *slot = id;
  records_[id].newest = holder.Add(pattern.mask, id, kNoRecord);
  StoreCount<kBeforeFirstChoice>(id, 1);
}

// The expression's own instances are the newest of every record, so they head its list.
bool PatternDictionary::OverlapsOwnInstance(const InstanceStore::Holder& holder, uint32_t id,
                                            uint64_t mask) const {
  for (; id != kNoRecord && id >= holder.base; id = holder[id].older) {
    if ((holder.MaskOf(id) & mask) != 0) return true;
  }
  return false;
}

uint32_t PatternDictionary::NewRecord(size_t codes) {
  const auto id = static_cast<uint32_t>(records_.size());
  assert(id != kNoRecord);
  records_.emplace_back(codes);
  ++live_;
  return id;
}

inline void PatternDictionary::SetCount(uint32_t id, int32_t count) {
  PatternRecord& record = records_[id];
  Bucket& bucket = buckets_[record.codes()];
  if ((record.count() >= 2) != (count >= 2)) bucket.multiple += count >= 2 ? 1 : -1;
  record.set_count(count);
  if (!record.dirty()) {
    record.set_dirty(true);
    bucket.changed.push_back(id);
  }
}

// Before the first choice every record is new: it waits to be sorted by that choice, which
// also counts the multiples, so its count is only stored.
template <bool kBeforeFirstChoice>
inline void PatternDictionary::StoreCount(uint32_t id, int32_t count) {
  if constexpr (kBeforeFirstChoice) {
    records_[id].set_count(count);
  } else {
    SetCount(id, count);
  }
}

// The taps' records join their lengths' counts of multiples at the first choice.
void PatternDictionary::CountMultiples() {
  for (const PatternRecord& record : records_) {
    if (record.count() >= 2) ++buckets_[record.codes()].multiple;
  }
}

void PatternDictionary::LowerCounts(const uint32_t* ids, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (InDictionary(ids[i])) SetCount(ids[i], records_[ids[i]].count() - 1);
  }
}

void PatternDictionary::Drop(uint32_t id) {
  assert(records_[id].count() <= 1);
  records_[id].set_state(PatternState::kDropped);
  --live_;
}

// Records made since the last choice are dirty but in no changed list: in one pass over their
// ids, those longer than the best are dropped, those of its length settled, and shorter ones
// join their length's changed list for a later choice.
void PatternDictionary::SortNewRecords(size_t best_length) {
  ReserveForNewRecords(best_length);
  for (; unsorted_ < records_.size(); ++unsorted_) {
    const size_t codes = records_[unsorted_].codes();
    if (codes < best_length) {
      buckets_[codes].changed.push_back(unsorted_);
    } else if (codes == best_length) {
      Settle(buckets_[codes], unsorted_);
    } else {
      records_[unsorted_].set_dirty(false);
      Drop(unsorted_);
    }
  }
}

// The first choice sorts millions of records into the changed lists: each list gets its room
// in one step, not by doubling (which copies it and, for a while, holds it twice). A list that
// must grow later still at least doubles, so that later choices do not copy it every time.
void PatternDictionary::ReserveForNewRecords(size_t best_length) {
  std::array<size_t, kMaxPatternCodes + 1> joining{};
  for (uint32_t id = unsorted_; id < records_.size(); ++id) ++joining[records_[id].codes()];
  for (size_t codes = 1; codes < best_length; ++codes) {
    std::vector<uint32_t>& changed = buckets_[codes].changed;
    const size_t needed = changed.size() + joining[codes];
    if (needed > changed.capacity()) changed.reserve(std::max(needed, 2 * changed.capacity()));
  }
}

// A record that the choice looks at: dropped with a count of 1 or less, else in the heap.
void PatternDictionary::Settle(Bucket& bucket, uint32_t id) {
  PatternRecord& record = records_[id];
  record.set_dirty(false);
  if (record.state() != PatternState::kInDictionary) return;
  if (record.count() <= 1) {
    Drop(id);
    return;
  }
  bucket.heap.push_back({record.count(), id});
  std::push_heap(bucket.heap.begin(), bucket.heap.end(), [](const auto& a, const auto& b) {
    return LowerPriority(a.count, a.id, b.count, b.id);
  });
}

// Every live record of count 1 or less has changed since its bucket was last looked at, so the
// changed list (with the new records) holds all that a choice passing this bucket drops.
void PatternDictionary::DropChanged(Bucket& bucket) {
  for (const uint32_t id : bucket.changed) {
    records_[id].set_dirty(false);
    if (InDictionary(id)) Drop(id);
  }
  bucket.changed.clear();
}

void PatternDictionary::SettleChanged(Bucket& bucket) {
  for (const uint32_t id : bucket.changed) Settle(bucket, id);
  bucket.changed.clear();
}

uint32_t PatternDictionary::PopBest(Bucket& bucket) {
  const auto lower = [](const HeapEntry& a, const HeapEntry& b) {
    return LowerPriority(a.count, a.id, b.count, b.id);
  };
  while (!bucket.heap.empty()) {
    const HeapEntry top = bucket.heap.front();
    std::pop_heap(bucket.heap.begin(), bucket.heap.end(), lower);
    bucket.heap.pop_back();
    if (InDictionary(top.id) && records_[top.id].count() == top.count) return top.id;
  }
  // Unreachable while the bucket's count of multiples is right; a broken count stops the
  // estimate instead of extracting a record that is not there.
  throw std::logic_error("a length with records of count 2 or more has none in its heap");
}

// The new record's instances are the record's live ones, newest first.
TExp& PatternDictionary::MakeSubexpression(uint32_t id) {
  const PatternRecord& record = records_[id];
  TExp& s = arena_.NewExp();
  s.count = record.count();
  TOcc** tail = &s.occs;
  [[maybe_unused]] int32_t live = 0;
  instances_.ForEachInList(record.newest, [&](TExp& x, uint64_t mask) {
    if (s.digits.size() == 0) s.digits = PatternString(x.digits, mask);
    if ((mask & x.used) != 0) return;
    TOcc& o = arena_.NewOcc();
    o.exp = &x;
    o.mask = mask;
    o.owner = &s;
    *tail = &o;
    tail = &o.next;
    ++live;
  });
  assert(live == s.count);
  return s;
}

}  // namespace ventaric
