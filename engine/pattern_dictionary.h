#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/pattern_string.h"
#include "engine/record_arena.h"
#include "engine/records.h"

namespace ventaric {

/// The dictionary of digit patterns that expressions share, with their instances.
///
/// Its order is that of a list kept longest pattern first and, within a length, in order of
/// creation. Lookups go through a hash index; each length keeps the records it must look at in
/// the next choice (those changed since) and a heap of the others by count, so that choosing
/// never walks records that cannot change the outcome.
class PatternDictionary {
 public:
  explicit PatternDictionary(RecordArena& arena) : arena_(arena) {}

  /// Adds the patterns of expression e (a tap or a new subexpression) and their instances.
  void EnumPatterns(TExp& e);

  /// Drops every record of count 1 or less that the choice passes (all records longer than the
  /// best, and those of the best's length) and takes out the best: the longest pattern with a
  /// count of 2 or more, then the highest count, then the earliest. nullptr when none is left.
  TExp* TakeBest();

  /// Removes from every pattern the instances in x that share a digit with `mask` (they stay
  /// in their lists, marked, until the pattern is taken out).
  void RemoveOverlapping(TExp& x, uint64_t mask);

  bool empty() const { return live_ == 0; }

  /// The records in dictionary order (for inspection).
  std::vector<const TExp*> InOrder() const;

 private:
  struct HeapEntry {
    int32_t count;
    uint32_t seq;
    TExp* record;
  };
  struct Bucket {
    std::vector<TExp*> order;     // every record ever made with this length, by creation
    std::vector<TExp*> changed;   // records made or recounted since the last choice looked here
    std::vector<HeapEntry> heap;  // records of count 2 or more, as of when they were looked at
    int32_t multiple = 0;         // live records with a count of 2 or more
  };

  TExp* Find(const PatternKey& key);
  void Insert(TExp* record);
  void Grow();
  TExp& MakeRecord(const PatternKey& key);
  void AddInstance(TExp& record, TExp& e, uint64_t mask);
  void SetCount(TExp& record, int32_t count);
  void Drop(TExp& record);
  void DropChanged(Bucket& bucket);
  void SettleChanged(Bucket& bucket);
  TExp* PopBest(Bucket& bucket);

  RecordArena& arena_;
  std::array<Bucket, kMaxCodes + 1> buckets_;
  struct IndexSlot {
    uint64_t hash = 0;
    TExp* record = nullptr;
  };
  std::vector<IndexSlot> index_ = std::vector<IndexSlot>(1024);  // open addressing by hash
  size_t index_used_ = 0;
  uint32_t next_seq_ = 0;
  int64_t live_ = 0;
};

}  // namespace ventaric
