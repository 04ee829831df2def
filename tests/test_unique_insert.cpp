// The textbook insert, which looks for its key first, on hand-made tables:
// where it stores, what it refuses, the path it walks, and the words the
// stepper plays for it. The table's own Insert is the contrast.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hash/ProbeSteps.h"
#include "hash/UHash.h"
#include "hash/UniqueInsert.h"

namespace unique_insert_test {

// ASCII keys whose home slot (Hash1) is 7, and one homed at 70.
const char* const kAt7[] = {"abc", "N", "aS", "bv"};

const TKeyText kAscii = [](std::string_view bytes) { return std::string(bytes); };

struct TSlotCase {
  int Slot;
  const char* Key;
  std::uint8_t State;
};

struct UniqueInsert : ::testing::Test {
  TNullView view;
  THTable table{view, LinearC1, LinearC2};

  void Put(const std::vector<TSlotCase>& slots) {
    for (const TSlotCase& s : slots) {
      table.Slots[static_cast<std::size_t>(s.Slot)].Key = Str255::From(s.Key);
      table.Slots[static_cast<std::size_t>(s.Slot)].State = s.State;
    }
  }
  static THRecord Record(const std::string& key) {
    return {Str255::From(key), Str255::From("info of " + key)};
  }
};

TEST_F(UniqueInsert, KeyHomes) {
  for (const char* k : kAt7) EXPECT_EQ(THTable::Hash1(Str255::From(k)), 7) << k;
}

TEST_F(UniqueInsert, AKeyPastADeletedSlotIsFoundAndNothingIsStored) {
  // abc deleted in 7, N further on in 8: the table's Insert would store N
  // again in 7; the textbook one finds it in 8.
  Put({{7, "abc", ssDeleted}, {8, "N", ssFull}, {9, "aS", ssFull}});
  const auto before = table.Image();
  TProbeTrace trace;
  const TUniqueAdd add = InsertUnique(table.Slots, table.C1, table.C2, Record("N"), &trace);
  EXPECT_EQ(add.Result, TUniqueAddResult::Present);
  EXPECT_EQ(add.Slot, 8);
  EXPECT_EQ(trace, (TProbeTrace{7, 8}));
  EXPECT_EQ(table.Image(), before);  // byte for byte

  THTable plain(view, LinearC1, LinearC2);
  plain.Slots = table.Slots;
  ASSERT_TRUE(plain.Insert(Record("N")));
  EXPECT_EQ(plain.Slots[7].State, ssFull);  // the duplicate the check avoids
}

TEST_F(UniqueInsert, AMissingKeyGoesToTheFirstDeletedSlotOfItsPath) {
  struct TCase {
    const char* What;
    std::vector<TSlotCase> Slots;
    TProbeTrace Trace;
    int Stored;
  };
  const std::vector<TCase> cases{
      {"no deleted slot: the free slot that ends the walk",
       {{7, "abc", ssFull}, {8, "N", ssFull}},
       {7, 8, 9},
       9},
      {"the first of two deleted slots, after a full one",
       {{7, "abc", ssFull}, {8, "x", ssDeleted}, {9, "N", ssFull}, {10, "y", ssDeleted}},
       {7, 8, 9, 10, 11},
       8},
      {"a state byte that is no state counts as deleted",
       {{7, "abc", ssFull}, {8, "z", 9}},
       {7, 8, 9},
       8},
      {"a deleted copy of the key is no copy",
       {{7, "bv", ssDeleted}, {8, "abc", ssFull}},
       {7, 8, 9},
       7},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    table.Clear();
    Put(c.Slots);
    TProbeTrace trace;
    const TUniqueAdd add = InsertUnique(table.Slots, table.C1, table.C2, Record("bv"), &trace);
    EXPECT_EQ(add.Result, TUniqueAddResult::Stored);
    EXPECT_EQ(add.Slot, c.Stored);
    EXPECT_EQ(trace, c.Trace);
    const THSlot& s = table.Slots[static_cast<std::size_t>(c.Stored)];
    EXPECT_EQ(s.State, ssFull);
    EXPECT_EQ(s.Key.Text(), "bv");
    EXPECT_EQ(s.Info.Text(), "info of bv");
    THRecord found{};
    EXPECT_TRUE(table.Find(Str255::From("bv"), found));
  }
}

TEST_F(UniqueInsert, WithoutAFreeSlotItWalksAll71) {
  // Full but for one deleted slot: the key is looked for in every slot,
  // then stored in the deleted one.
  for (int s = 0; s < TableSize; ++s) Put({{s, ("f" + std::to_string(s)).c_str(), ssFull}});
  Put({{3, "old", ssDeleted}});
  TProbeTrace trace;
  TUniqueAdd add = InsertUnique(table.Slots, table.C1, table.C2, Record("abc"), &trace);
  EXPECT_EQ(add.Result, TUniqueAddResult::Stored);
  EXPECT_EQ(add.Slot, 3);
  ASSERT_EQ(trace.size(), 71u);
  EXPECT_EQ(trace.front(), 7);
  EXPECT_EQ(trace.back(), 6);

  // Now full: nothing stored, and the key found wherever it is.
  const auto before = table.Image();
  trace.clear();
  add = InsertUnique(table.Slots, table.C1, table.C2, Record("N"), &trace);
  EXPECT_EQ(add.Result, TUniqueAddResult::Full);
  EXPECT_EQ(add.Slot, -1);
  EXPECT_EQ(trace.size(), 71u);
  EXPECT_EQ(table.Image(), before);
  add = InsertUnique(table.Slots, table.C1, table.C2, Record("f6"), &trace);
  EXPECT_EQ(add.Result, TUniqueAddResult::Present);
  EXPECT_EQ(add.Slot, 6);
}

TEST_F(UniqueInsert, FollowsTheTablesProbeStep) {
  THTable quadratic(view, 0, 1);  // h + i^2: 7, 8, 11, 16
  quadratic.Slots[7].State = ssFull;
  quadratic.Slots[8].State = ssFull;
  quadratic.Slots[11].State = ssDeleted;
  TProbeTrace trace;
  const TUniqueAdd add =
      InsertUnique(quadratic.Slots, quadratic.C1, quadratic.C2, Record("abc"), &trace);
  EXPECT_EQ(trace, (TProbeTrace{7, 8, 11, 16}));
  EXPECT_EQ(add.Slot, 11);
}

// ---- the stepper's words

TEST_F(UniqueInsert, TheStepsTellThePathInTheStepperWords) {
  Put({{7, "abc", ssFull}, {8, "x", ssDeleted}, {9, "y", ssDeleted}, {10, "N", ssFull}});
  const auto before = table.Image();
  TProbeSteps steps = UniqueAddSteps(table, Str255::From("aS"));
  EXPECT_EQ(table.Image(), before);  // played on a copy
  EXPECT_EQ(steps.Op, TProbeOp::Add);
  EXPECT_EQ(steps.Outcome, TProbeOutcome::Stored);
  EXPECT_EQ(steps.Target, 8);
  EXPECT_EQ(steps.End(), 11);
  EXPECT_TRUE(steps.Ok());
  EXPECT_EQ(StepTexts(steps, kAscii),
            (std::vector<std::string>{
                "проба 1 (Hash1 = 7): ячейка 7 занята ключом «abc», дальше: (7 + 1·1 + 0·1²) mod 71 = 8",
                "проба 2: ячейка 8 помечена удалённой (ключ «x»), запомнена для записи, поиск идёт "
                "дальше: (7 + 1·2 + 0·2²) mod 71 = 9",
                "проба 3: ячейка 9 помечена удалённой (ключ «y»), поиск идёт дальше: (7 + 1·3 + "
                "0·3²) mod 71 = 10",
                "проба 4: ячейка 10 занята ключом «N», дальше: (7 + 1·4 + 0·4²) mod 71 = 11",
                "проба 5: ячейка 11 свободна: ключа нет, запись помещена в ячейку 8"}));
  EXPECT_EQ(OutcomeText(steps), "запись помещена в ячейку 8");

  // The key there: the walk stops at it, and says nothing was stored.
  steps = UniqueAddSteps(table, Str255::From("N"));
  EXPECT_EQ(steps.Outcome, TProbeOutcome::Present);
  EXPECT_FALSE(steps.Ok());
  EXPECT_EQ(steps.Target, 10);
  ASSERT_EQ(steps.Steps.size(), 4u);
  EXPECT_EQ(steps.Steps[1].Act, TStepAct::KeepDeleted);
  EXPECT_EQ(StepText(steps, 3, kAscii),
            "проба 4: ячейка 10 занята ключом «N»: ключ уже есть, запись не добавлена");
  EXPECT_EQ(OutcomeText(steps), "ключ уже есть в ячейке 10: запись не добавлена");
  EXPECT_EQ(PresentText("N", 10), "Ключ «N» уже есть в ячейке 10");
  EXPECT_EQ(PresentText("очень-длинный-ключ", 3), "Ключ «очень-длинный-к…» уже есть в ячейке 3");

  // With no deleted slot on the path the words are the table's own add's.
  table.Clear();
  Put({{7, "abc", ssFull}});
  steps = UniqueAddSteps(table, Str255::From("aS"));
  EXPECT_EQ(StepTexts(steps, kAscii), StepTexts(ProbeSteps(table, TProbeOp::Add, Str255::From("aS")), kAscii));
}

TEST_F(UniqueInsert, AWalkThroughAFullTableEndsWithItsOutcome) {
  for (int s = 0; s < TableSize; ++s) Put({{s, ("f" + std::to_string(s)).c_str(), ssFull}});
  Put({{20, "old", ssDeleted}});
  const TProbeSteps steps = UniqueAddSteps(table, Str255::From("abc"));
  ASSERT_EQ(steps.Steps.size(), 71u);
  EXPECT_EQ(steps.Target, 20);
  EXPECT_EQ(StepText(steps, 70, kAscii),
            "проба 71: ячейка 6 занята ключом «f6»; запись помещена в ячейку 20");
  Put({{20, "new", ssFull}});
  const TProbeSteps full = UniqueAddSteps(table, Str255::From("abc"));
  EXPECT_EQ(full.Outcome, TProbeOutcome::TableFull);
  EXPECT_EQ(StepText(full, 70, kAscii),
            "проба 71: ячейка 6 занята ключом «f6»; ни свободной, ни удалённой ячейки не "
            "нашлось: таблица полна");
}

}  // namespace unique_insert_test
