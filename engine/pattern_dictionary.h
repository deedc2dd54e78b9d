#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/instance_store.h"
#include "engine/pattern_index.h"
#include "engine/pattern_record.h"
#include "engine/pattern_walker.h"
#include "engine/record_arena.h"
#include "engine/records.h"

namespace ventaric {

/// A pattern of the dictionary as text-friendly values (for inspection).
struct PatternView {
  uint32_t id;
  DigitString pattern;
  int32_t count;
  std::vector<std::pair<int32_t, uint64_t>> instances;  ///< (expression, mask), newest first
};

/// The dictionary of digit patterns that expressions share, with their instances.
///
/// Its order is that of a list kept longest pattern first and, within a length, in order of
/// creation: records have dense ids in creation order. Lookups go through packed keys in an
/// index per length; each length keeps the records it must look at in the next choice (those
/// changed since) and a heap of the others by count, so that choosing never walks records that
/// cannot change the outcome. An instance stays in its expression's array when it is removed
/// as overlapping: it is live exactly while it shares no digit with the expression's `used`.
/// A full expression record is made only for the pattern that is taken out.
class PatternDictionary {
 public:
  /// A dictionary sized for `patterns[codes]` patterns of each length (index and records), and
  /// the instance arrays of the first expressions for `instance_slots` slots; it grows beyond.
  PatternDictionary(RecordArena& arena, const CountsByLength& patterns, uint64_t instance_slots);

  /// Adds the patterns of expression e (a tap or a new subexpression, in index order) and
  /// their instances.
  void EnumPatterns(TExp& e);

  /// Drops every record of count 1 or less that the choice passes (all records longer than the
  /// best, and those of the best's length) and takes out the best: the longest pattern with a
  /// count of 2 or more, then the highest count, then the earliest. Returns it as a new record
  /// (owned by the arena) with its pattern string, count and live instances newest first;
  /// nullptr when none is left.
  TExp* TakeBest();

  /// Removes from every pattern the instances in x that share a digit with `mask`, the mask of
  /// an instance of x that is being covered (its bits may already be set in x.used).
  void RemoveOverlapping(const TExp& x, uint64_t mask);

  bool empty() const { return live_ == 0; }

  /// The records in dictionary order (for inspection).
  std::vector<PatternView> InOrder() const;
  /// Where record `id` stands (for inspection).
  PatternState State(uint32_t id) const { return records_[id].state(); }

 private:
  struct HeapEntry {
    int32_t count;
    uint32_t id;
  };
  struct Bucket {
    std::vector<uint32_t> changed;  // records recounted (or made but not yet sorted) since the
                                    // last choice looked here
    std::vector<HeapEntry> heap;    // records of count 2 or more, as of when they were looked at
    int32_t multiple = 0;           // live records with a count of 2 or more (the taps'
                                    // records counted at the first choice)
  };
  struct Pending {
    uint64_t mask;
    PatternKey key;
    uint64_t hash;
    size_t codes;
  };

  template <bool kPrefetchRecords, bool kBeforeFirstChoice>
  void EnumPatternsAhead(InstanceStore::Holder& holder);
  template <bool kBeforeFirstChoice>
  void AddPattern(InstanceStore::Holder& holder, const Pending& pattern);
  bool OverlapsOwnInstance(const InstanceStore::Holder& holder, uint32_t id, uint64_t mask) const;
  uint32_t NewRecord(size_t codes);
  template <bool kBeforeFirstChoice>
  void StoreCount(uint32_t id, int32_t count);
  void SetCount(uint32_t id, int32_t count);
  void CountMultiples();
  void LowerCounts(const uint32_t* ids, size_t n);
  void Drop(uint32_t id);
  void SortNewRecords(size_t best_length);
  void ReserveForNewRecords(size_t best_length);
  void Settle(Bucket& bucket, uint32_t id);
  void DropChanged(Bucket& bucket);
  void SettleChanged(Bucket& bucket);
  /// The live record of highest priority, taken off the heap; throws std::logic_error when the
  /// heap holds none.
  uint32_t PopBest(Bucket& bucket);
  TExp& MakeSubexpression(uint32_t id);
  bool BeforeFirstChoice() const { return !instances_.grouped(); }
  bool InDictionary(uint32_t id) const {
    return records_[id].state() == PatternState::kInDictionary;
  }

  RecordArena& arena_;
  PatternWalker walker_;
  PatternIndex index_;
  InstanceStore instances_;
  std::vector<PatternRecord> records_;  // by id
  uint32_t unsorted_ = 0;               // records from this id on were made since the last choice
  bool prefetch_records_ = false;       // the taps have many patterns: records are prefetched
  std::array<Bucket, kMaxPatternCodes + 1> buckets_;
  int64_t live_ = 0;
};

}  // namespace ventaric
