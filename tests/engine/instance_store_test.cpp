#include "engine/instance_store.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "engine/large_block.h"

namespace ventaric {
namespace {

using Listed = std::vector<std::pair<int32_t, uint64_t>>;  // (expression, mask), newest first

// Expressions of a given number of codes, opened in index order.
class Expressions {
 public:
  InstanceStore::Holder& Open(InstanceStore& store, size_t codes) {
    TExp& e = exps_.emplace_back();
    e.index = static_cast<int32_t>(exps_.size() - 1);
    for (size_t k = 0; k < codes; ++k) e.digits.push_back(1);
    return store.Open(e);
  }

 private:
  std::deque<TExp> exps_;
};

Listed ListOf(const InstanceStore& store, uint32_t newest) {
  Listed listed;
  store.ForEachInList(newest,
                      [&](const TExp& x, uint64_t mask) { listed.emplace_back(x.index, mask); });
  return listed;
}

// Arrays that the block cannot take have their own memory; a list through them and the block
// still leads from each instance to its expression and mask, in any run of an array, and to the
// masks kept beside the slots of strings of more than 16 codes (of 33 bits for 33 codes).
TEST(InstanceStore, FollowsListsThroughTheBlockAndLaterArrays) {
  InstanceStore store(InstanceStore::SlotsFor(3));
  Expressions exps;
  uint32_t newest = kNoRecord;
  Listed expected;
  for (const size_t codes : {3UL, 2UL, 16UL, 33UL, 3UL, 17UL, 7UL, 2UL}) {
    InstanceStore::Holder& holder = exps.Open(store, codes);
    const uint64_t mask = (uint64_t{1} << codes) - 1;
    newest = holder.Add(mask, 0, newest);
    expected.insert(expected.begin(), {holder.exp->index, mask});
  }
  EXPECT_EQ(ListOf(store, newest), expected);
}

// Grouping keeps each record's order, newest first, and lists made afterwards run on into it.
TEST(InstanceStore, GroupsTheTapsInstancesByRecordInListOrder) {
  InstanceStore store(3 * InstanceStore::SlotsFor(3));
  Expressions exps;
  std::vector<uint32_t> newest(2, kNoRecord);
  std::vector<Listed> expected(2);
  for (int tap = 0; tap < 3; ++tap) {
    InstanceStore::Holder& holder = exps.Open(store, 3);
    for (const uint64_t mask : {uint64_t{3}, uint64_t{5}, uint64_t{6}, uint64_t{7}}) {
      const uint32_t record = mask == 5 ? 1 : 0;
      newest[record] = holder.Add(mask, record, newest[record]);
      expected[record].insert(expected[record].begin(), {tap, mask});
    }
  }
  store.GroupByRecord(
      2, [&](uint32_t record) { return static_cast<int32_t>(expected[record].size()); });
  InstanceStore::Holder& later = exps.Open(store, 2);
  newest[1] = later.Add(3, 1, newest[1]);
  expected[1].insert(expected[1].begin(), {3, 3});
  EXPECT_EQ(ListOf(store, newest[0]), expected[0]);
  EXPECT_EQ(ListOf(store, newest[1]), expected[1]);
}

// A block kept from an earlier array is handed out again, zeroed when asked, on a huge page.
TEST(LargeBlock, ReusesAKeptBlockZeroed) {
  constexpr size_t kBytes = size_t{3} << 20;
  KeepFreedLargeBlocks(size_t{64} << 20);
  const LargeBlock first = AcquireLargeBlock(kBytes, true);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(first.data) % (size_t{2} << 20), 0U);
  static_cast<unsigned char*>(first.data)[kBytes - 1] = 7;
  ReleaseLargeBlock(first);
  const LargeBlock again = AcquireLargeBlock(kBytes, true);
  EXPECT_EQ(again.data, first.data);
  EXPECT_EQ(static_cast<unsigned char*>(again.data)[kBytes - 1], 0);
  ReleaseLargeBlock(again);
  KeepFreedLargeBlocks(0);
}

}  // namespace
}  // namespace ventaric
