// The random fill of the program's table: exactly a hand loop of Insert.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "lab/RandomFill.h"

namespace {

// A table in use: records, two of them deleted, one slot whose state byte
// is no state (Insert stores into it, as into a deleted one).
void MakeUsed(THTable& table) {
  // Thirty records r0 to r29 all fit, since the table holds 71 slots.
  for (int n = 0; n < 30; ++n)
    ASSERT_TRUE(table.Insert({Str255::From("r" + std::to_string(n)), Str255::From("i")}));
  // Two deletes leave 28 full slots and two deleted ones. The test below expects a room of 71 -
  // 28, so deleted slots count as room.
  ASSERT_TRUE(table.Delete(Str255::From("r3")));
  ASSERT_TRUE(table.Delete(Str255::From("r17")));
  // Only the first free slot in slot order gets state 7; the break stops there. With 30 records in
  // 71 slots a free slot always exists.
  for (THSlot& s : table.Slots)
    if (s.State == ssFree) {
      s.State = 7;
      break;
    }
}

// States set directly: `full` full slots from 0, then `deleted` deleted ones.
void SetStates(THTable& table, int full, int deleted) {
  // Slots are set in index order. For example, full 60 and deleted 11 make slots 0 to 59 full and
  // 60 to 70 deleted, with none free.
  for (int n = 0; n < TableSize; ++n)
    table.Slots[static_cast<std::size_t>(n)].State = n < full             ? ssFull
                                                     : n < full + deleted ? ssDeleted
                                                                          : ssFree;
}

// Each test gets one TNullView, which every table it builds shares.
struct Fixture : ::testing::Test {
  TNullView view;
};

using RandomFillTest = Fixture;

TEST_F(RandomFillTest, IsAHandLoopOfInsert) {
  // This table only measures the room; the tables that are filled are built fresh for each count
  // and seed.
  THTable probe(view, LinearC1, LinearC2);
  MakeUsed(probe);
  // The room is 71 - 28 = 43: the 40 free slots, the 2 deleted ones and the slot with state 7 all
  // count.
  const int room = FillRoom(probe);
  ASSERT_EQ(room, 71 - 28);
  // Counts 1, 12 and the whole room of 43, each with seeds 1 and 2.
  for (const int count : {1, 12, room}) {
    for (const std::uint32_t seed : {1u, 2u}) {
      SCOPED_TRACE(::testing::Message() << "count " << count << " seed " << seed);
      // Both tables start alike. One is filled by RandomFill, the other by Insert in a loop, and
      // the two are then compared slot by slot.
      THTable filled(view, LinearC1, LinearC2), byHand(view, LinearC1, LinearC2);
      MakeUsed(filled);
      MakeUsed(byHand);
      // Equal seeds, so handRng replays exactly the draws RandomFill makes.
      TRandom rng(seed), handRng(seed);
      const TFillResult r = RandomFill(filled, count, rng);
      ASSERT_EQ(r.Status, TFillStatus::Done);
      ASSERT_EQ(r.Inserted.size(), static_cast<std::size_t>(count));

      // Starting values: longest is -1 and longestProbes is 0, so the first record always becomes
      // the longest.
      long total = 0;
      int longest = -1;
      std::size_t longestProbes = 0;
      // Records are numbered from 1 for RandomFillInfo, but indexed from 0 in Inserted.
      for (int n = 1; n <= count; ++n) {
        // One key is drawn per record, and the info depends only on the record's number.
        const THRecord record{RandomKey(handRng), Str255::From(RandomFillInfo(n))};
        TProbeTrace trace;
        ASSERT_TRUE(byHand.Insert(record, &trace));
        const TFillInsert& got = r.Inserted[static_cast<std::size_t>(n - 1)];
        EXPECT_TRUE(THTable::SameKey(got.Key, record.Key)) << n;
        EXPECT_EQ(got.Trace, trace) << n;
        EXPECT_EQ(got.Slot, trace.back()) << n;
        EXPECT_EQ(got.Probes(), static_cast<int>(trace.size())) << n;
        total += static_cast<long>(trace.size());
        // The strict > keeps the earliest of equal runs. Probes 1, 3, 3 give Longest = 1, the
        // index of the first 3.
        if (trace.size() > longestProbes) {
          longestProbes = trace.size();
          longest = n - 1;
        }
      }
      EXPECT_TRUE(filled.Image() == byHand.Image());
      EXPECT_EQ(rng, handRng);  // one key drawn a record, nothing more
      EXPECT_EQ(r.TotalProbes, total);
      // The mean is the total over the count; for example, 15 probes over 12 records give 1.25.
      EXPECT_DOUBLE_EQ(r.MeanProbes.value(), static_cast<double>(total) / count);
      EXPECT_EQ(r.Longest, longest);
      EXPECT_EQ(r.LongestProbes(), static_cast<int>(longestProbes));
    }
  }
}

// The cases show the rule: fill up to 57 full slots, but insert at least 1 and never more than the
// room. Deleted slots add to the room but not to the full count: 10 full and 61 deleted gives 57 -
// 10 = 47.
TEST_F(RandomFillTest, DefaultCountReachesFourFifthsWithinTheRoom) {
  struct TCase {
    int full, deleted, room, count;
  };
  const TCase cases[] = {
      {0, 0, 71, 57}, {50, 0, 21, 7}, {56, 0, 15, 1},  {57, 0, 14, 1},   {60, 0, 11, 1},
      {70, 0, 1, 1},  {71, 0, 0, 0},  {60, 11, 11, 1}, {10, 61, 61, 47}, {0, 71, 71, 57},
  };
  for (const TCase& c : cases) {
    THTable table(view, LinearC1, LinearC2);
    SetStates(table, c.full, c.deleted);
    EXPECT_EQ(FillRoom(table), c.room) << c.full << " full, " << c.deleted << " deleted";
    EXPECT_EQ(DefaultFillCount(table), c.count) << c.full << " full, " << c.deleted << " deleted";
  }
}

TEST_F(RandomFillTest, ATableWithoutRoomGetsNothing) {
  THTable table(view, LinearC1, LinearC2);
  SetStates(table, 71, 0);
  const auto before = table.Image();
  TRandom rng(1);
  // With no room the status is NoRoom even for counts 0 and 5, which the next test shows would
  // otherwise be out of range.
  for (const int count : {0, 1, 5}) {
    const TFillResult r = RandomFill(table, count, rng);
    EXPECT_EQ(r.Status, TFillStatus::NoRoom);
    EXPECT_TRUE(r.Inserted.empty());
    EXPECT_EQ(r.Longest, -1);
    EXPECT_FALSE(r.MeanProbes.has_value());
  }
  EXPECT_TRUE(table.Image() == before);
}

// 57 full slots leave a room of 14, so a count is accepted only from 1 to 14.
TEST_F(RandomFillTest, ACountOutsideTheRoomChangesNothing) {
  THTable table(view, LinearC1, LinearC2);
  SetStates(table, 57, 0);
  const auto before = table.Image();
  TRandom rng(1);
  for (const int count : {0, -1, 15, 71})
    EXPECT_THROW(RandomFill(table, count, rng), std::out_of_range);
  EXPECT_TRUE(table.Image() == before);
  // Exactly the room is accepted and fills every slot that was left.
  EXPECT_EQ(RandomFill(table, 14, rng).Inserted.size(), 14u);
  EXPECT_EQ(FillRoom(table), 0);
}

TEST_F(RandomFillTest, AnInsertThatFindsNoSlotEndsTheFill) {
  // A step of 0 probes the home slot alone: a key whose home is full cannot
  // go anywhere, though one slot is free.
  TRandom rng(4);
  // Drawing from a copy leaves rng untouched, so RandomFill's first draw yields this same key.
  const Str255 first = [&] {
    TRandom copy = rng;
    return RandomKey(copy);
  }();
  const int home = THTable::Hash1(first);
  THTable table(view, 0, 0);
  SetStates(table, 71, 0);
  // The free slot sits next to home, where a step of 0 never reaches.
  table.Slots[static_cast<std::size_t>((home + 1) % TableSize)].State = ssFree;
  const auto before = table.Image();
  const TFillResult r = RandomFill(table, 1, rng);
  EXPECT_EQ(r.Status, TFillStatus::InsertFailed);
  EXPECT_TRUE(r.Inserted.empty());
  EXPECT_TRUE(THTable::SameKey(r.FailedKey, first));
  // The home slot is probed 71 times, one table length, before the insert gives up.
  EXPECT_EQ(r.FailedTrace, TProbeTrace(71, home));
  EXPECT_TRUE(table.Image() == before);
}

}  // namespace
