// The exercises: tasks from seeds, each kind's right answer against the
// test's own working of it, wrong answers marked wrong, and the student's
// table left as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "lab/Exercises.h"
#include "tests/RecordingView.h"

namespace {

// Passes a key's bytes through unchanged, so the expected texts below quote keys byte for byte.
const TKeyText kBytes = [](std::string_view b) { return std::string(b); };

// ---------------------------------------------------------------------------
// The test's own working, from the definitions rather than the program's code.

unsigned Byte(std::string_view key, std::size_t k) { return static_cast<unsigned char>(key[k]); }

// Works out each hash function from its definition: every step adds a term and reduces mod 256,
// then the sum is taken mod 71. Function 1 adds position times byte (positions count from 1),
// function 2 adds the byte, and function 3 adds position times byte times (largest byte × smallest
// byte mod 256). For example, "abc" under function 1 gives 97 + 2·98 + 3·99 = 590, 590 mod 256 =
// 78 and 78 mod 71 = 7; under function 2 it gives 294 mod 256 = 38. An empty key gives 0.
int OwnHash(int f, std::string_view key) {
  unsigned mx = 0, mn = 255;
  for (std::size_t k = 0; k < key.size(); ++k) {
    mx = std::max(mx, Byte(key, k));
    mn = std::min(mn, Byte(key, k));
  }
  unsigned s = 0;
  for (std::size_t k = 0; k < key.size(); ++k) {
    const unsigned i = static_cast<unsigned>(k) + 1, c = Byte(key, k);
    // Reducing on every step keeps s below 256, so the product of at most 6, 255 and 255 stays
    // well inside unsigned range.
    s = (s + (f == 1 ? i * c : f == 2 ? c : i * c * (mx * mn % 256))) % 256;
  }
  return static_cast<int>(s % 71);
}

// The i-th probe from home h is h + C1·i + C2·i² mod 71, worked in long long because coefficients
// can be negative or large. C++ % keeps the dividend's sign, so a negative remainder is lifted by
// 71: h = 0, C1 = −1, C2 = 0, i = 1 gives −1, then 70.
int OwnProbe(const TLabTable& t, int h, int i) {
  const long long r = (h + static_cast<long long>(t.C1) * i + static_cast<long long>(t.C2) * i * i) % 71;
  return static_cast<int>(r < 0 ? r + 71 : r);
}

// A copy of one slot's state and key text, so a replay can change its model without touching the
// task's table.
struct TSlotModel {
  std::uint8_t State = ssFree;
  std::string Key;
};
using TModel = std::vector<TSlotModel>;

TModel ModelOf(const TLabTable& t) {
  TModel m(71);
  for (std::size_t s = 0; s < 71; ++s) m[s] = {t.Slots[s].State, t.Slots[s].Key.Text()};
  return m;
}

// The row an add takes: the first slot on the path that is not full.
int OwnInsertRow(const TLabTable& t, const TModel& m, const std::string& key) {
  // Deleted slots count as open, so an add takes the first deleted or free slot on the path. It
  // does not check whether the key is already present. It gives −1 only when all 71 probes land on
  // full slots.
  const int h = OwnHash(1, key);
  for (int i = 0; i < 71; ++i) {
    const int s = OwnProbe(t, h, i);
    if (m[static_cast<std::size_t>(s)].State != ssFull) return s;
  }
  return -1;
}

struct TOwnSearch {
  int Probes = 0;
  // Stays −1 when the key is absent.
  int Slot = -1;  // where the key was found
  bool PassedDeleted = false;
};

// Every slot looked at counts as a probe, including the one that ends the search. Only a full slot
// with the same key is a hit; a deleted slot that still holds the key is passed over and sets
// PassedDeleted. With no free slot on the path, the search gives up after 71 probes.
TOwnSearch OwnSearch(const TLabTable& t, const TModel& m, const std::string& key) {
  TOwnSearch r;
  const int h = OwnHash(1, key);
  for (int i = 0; i < 71; ++i) {
    const int s = OwnProbe(t, h, i);
    const TSlotModel& slot = m[static_cast<std::size_t>(s)];
    ++r.Probes;
    if (slot.State == ssFree) return r;
    if (slot.State == ssFull && slot.Key == key) {
      r.Slot = s;
      return r;
    }
    if (slot.State != ssFull) r.PassedDeleted = true;
  }
  return r;
}

// Applies the ops in order to a model of the table. An add with no open row and a delete of an
// absent key both change nothing. A deleted row keeps its key text, and only its state changes.
TModel OwnReplay(const TGridAfterTask& task) {
  TModel m = ModelOf(task.Table);
  for (const TGridOp& op : task.Ops) {
    if (op.Op == TProbeOp::Add) {
      const int row = OwnInsertRow(task.Table, m, op.Key);
      if (row >= 0) m[static_cast<std::size_t>(row)] = {ssFull, op.Key};
    } else if (op.Op == TProbeOp::Delete) {
      const TOwnSearch f = OwnSearch(task.Table, m, op.Key);
      if (f.Slot >= 0) m[static_cast<std::size_t>(f.Slot)].State = ssDeleted;
    }
  }
  return m;
}

// Deleted slots still hold a key and count here, so a "new" key is one that no used slot has ever
// held.
bool InTable(const TLabTable& t, const std::string& key) {
  for (const THSlot& s : t.Slots)
    if (s.State != ssFree && s.Key.View() == key) return true;
  return false;
}

int Count(const TLabTable& t, std::uint8_t state) {
  int n = 0;
  for (const THSlot& s : t.Slots) n += s.State == state;
  return n;
}

// Compares the slot array byte for byte, bytes past a key's text included, and also the probe
// coefficients, which change every path.
bool SameTable(const TLabTable& a, const TLabTable& b) {
  return std::memcmp(a.Slots.data(), b.Slots.data(), sizeof a.Slots) == 0 && a.C1 == b.C1 && a.C2 == b.C2;
}

// The seeded tasks every kind is tried on.
std::vector<TTaskId> Ids() {
  // 4 seeds × 2 levels × 12 numbers gives 96 tasks; the last seed lies above the signed 32-bit
  // range.
  std::vector<TTaskId> ids;
  for (const std::uint32_t seed : {1u, 16u, 4242u, 3000000000u})
    for (const TLevel level : {TLevel::Basic, TLevel::Harder})
      for (int n = 0; n < 12; ++n) ids.push_back({seed, n, level});
  return ids;
}

std::string Name(const TTaskId& id) {
  return "seed " + std::to_string(id.Seed) + " task " + std::to_string(id.Number) +
         (id.Level == TLevel::Harder ? " harder" : " basic");
}

// ---------------------------------------------------------------------------

TEST(Exercises, KeysAreThreeToSixLettersOfOneAlphabet) {
  // The first byte decides which alphabet a key uses, and every other byte must belong to the same
  // one. The second alphabet's bytes are those at or above 0xE0, or 0xB8. Over 2000 keys both
  // alphabets must appear.
  TRandom rng(5);
  bool latin = false, cyrillic = false;
  for (int n = 0; n < 2000; ++n) {
    const std::string key = LetterKey(rng);
    ASSERT_GE(key.size(), 3u);
    ASSERT_LE(key.size(), 6u);
    const auto isLatin = [](unsigned c) { return c >= 'a' && c <= 'z'; };
    const auto isCyrillic = [](unsigned c) { return c >= 0xE0 || c == 0xB8; };
    const bool l = isLatin(Byte(key, 0));
    for (std::size_t k = 0; k < key.size(); ++k)
      ASSERT_TRUE(l ? isLatin(Byte(key, k)) : isCyrillic(Byte(key, k))) << key;
    (l ? latin : cyrillic) = true;
  }
  EXPECT_TRUE(latin && cyrillic);
}

TEST(Exercises, HomeSlot) {
  // Across all 96 tasks, each of the three functions must come up at least once.
  std::set<int> functions;
  for (const TTaskId& id : Ids()) {
    SCOPED_TRACE(Name(id));
    const THomeSlotTask task = MakeHomeSlotTask(id);
    if (id.Level == TLevel::Basic)
      EXPECT_EQ(task.Function, 1);
    else
      EXPECT_TRUE(task.Function == 2 || task.Function == 3);
    functions.insert(task.Function);
    const int right = OwnHash(task.Function, task.Key);
    EXPECT_EQ(task.Right().Slot, right);
    EXPECT_TRUE(task.Check({right}));
    EXPECT_FALSE(task.Check({(right + 1) % 71}));
    // An answer must already be reduced: right + 71 names the same slot but is marked wrong.
    EXPECT_FALSE(task.Check({right + 71}));
    EXPECT_FALSE(task.Check({-1}));
    // Result holds one value per function, indexed from 0.
    EXPECT_EQ(task.Explain().Result[static_cast<std::size_t>(task.Function - 1)], right);
  }
  EXPECT_EQ(functions, (std::set<int>{1, 2, 3}));
}

TEST(Exercises, WhereDoesItGoOnAPreparedTable) {
  for (const TTaskId& id : Ids()) {
    SCOPED_TRACE(Name(id));
    const TWhereTask task = MakeWhereTask(id);
    // A prepared table, not the student's: the task carries its own table.
    EXPECT_FALSE(task.StudentsTable);
    EXPECT_FALSE(InTable(task.Table, task.Key)) << "a new key";
    // Collisions and deleted slots to work through.
    EXPECT_GE(Count(task.Table, ssDeleted), id.Level == TLevel::Harder ? 4 : 2);
    const int right = OwnInsertRow(task.Table, ModelOf(task.Table), task.Key);
    ASSERT_GE(right, 0);
    EXPECT_EQ(task.Right().Row, right);
    EXPECT_TRUE(task.Check({right}));
    // The wrong answer tried is the home slot, or the slot after it when home is itself the right
    // row.
    EXPECT_FALSE(task.Check({OwnHash(1, task.Key) == right ? (right + 1) % 71 : OwnHash(1, task.Key)}));
    EXPECT_FALSE(task.Check({-1}));
    EXPECT_EQ(task.Explain().End(), right);
    const int home = OwnHash(1, task.Key);
    // Task numbers cycle through kinds of case: number mod 3 = 0 has its home taken, and 1 lands
    // on a deleted slot.
    if (id.Number % 3 == 0) { EXPECT_NE(right, home) << "the home slot is taken"; }
    if (id.Number % 3 == 1) { EXPECT_EQ(task.Table.Slots[static_cast<std::size_t>(right)].State, ssDeleted); }
  }
}

TEST(Exercises, HowManyProbesOnAPreparedTable) {
  for (const TTaskId& id : Ids()) {
    SCOPED_TRACE(Name(id));
    const TProbeCountTask task = MakeProbeCountTask(id);
    // Both the count and found-or-not must match; the four wrong answers vary one of them at a
    // time.
    const TOwnSearch own = OwnSearch(task.Table, ModelOf(task.Table), task.Key);
    const bool found = own.Slot >= 0;
    EXPECT_EQ(task.Right().Probes, own.Probes);
    EXPECT_EQ(task.Right().Found, found);
    EXPECT_TRUE(task.Check({own.Probes, found}));
    EXPECT_FALSE(task.Check({own.Probes, !found}));
    EXPECT_FALSE(task.Check({own.Probes + 1, found}));
    EXPECT_FALSE(task.Check({own.Probes - 1, found}));
    // The turns: found past a deleted slot, absent past one, found after a
    // collision, absent after one.
    switch (id.Number % 4) {
      case 0: EXPECT_TRUE(found && own.PassedDeleted); break;
      case 1: EXPECT_TRUE(!found && own.PassedDeleted); break;
      case 2: EXPECT_TRUE(found && own.Probes > 1); break;
      default: EXPECT_TRUE(!found && own.Probes > 1); break;
    }
  }
}

TEST(Exercises, WhatTheGridShowsAfter) {
  std::set<std::uint8_t> states;
  for (const TTaskId& id : Ids()) {
    SCOPED_TRACE(Name(id));
    const TGridAfterTask task = MakeGridAfterTask(id);
    // Basic tasks have four ops in a fixed order and harder ones have six; the table starts with
    // at most three used slots.
    ASSERT_EQ(task.Ops.size(), id.Level == TLevel::Harder ? 6u : 4u);
    if (id.Level == TLevel::Basic) {
      const TProbeOp order[] = {TProbeOp::Add, TProbeOp::Add, TProbeOp::Delete, TProbeOp::Add};
      for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(task.Ops[k].Op, order[k]);
    }
    EXPECT_LE(Count(task.Table, ssFull) + Count(task.Table, ssDeleted), 3) << "a small table";
    // The row asked about is replayed independently, then compared with the task's own answer.
    const TSlotModel own = OwnReplay(task)[static_cast<std::size_t>(task.Row)];
    states.insert(own.State);
    const TRowAnswer right = task.Right();
    EXPECT_EQ(right.State, own.State);
    if (own.State != ssFree) { EXPECT_EQ(right.Key, own.Key); }
    EXPECT_TRUE(task.Check({own.State, own.Key}));
    for (const std::uint8_t other : {ssFree, ssFull, ssDeleted})
      if (other != own.State) { EXPECT_FALSE(task.Check({other, own.Key})); }
    const std::vector<std::string> choices = task.KeyChoices();
    if (own.State != ssFree) {
      EXPECT_NE(std::find(choices.begin(), choices.end(), own.Key), choices.end());
      for (const std::string& k : choices)
        if (k != own.Key) { EXPECT_FALSE(task.Check({own.State, k})); }
    } else {
      // For a free row only the state is checked, so any key text passes.
      EXPECT_TRUE(task.Check({ssFree, "anything"})) << "a free row's key is not asked";
    }
    const std::vector<int> rows = task.RowsInPlay();
    EXPECT_NE(std::find(rows.begin(), rows.end(), task.Row), rows.end());
    const TGridAfterExplanation ex = task.Explain();
    ASSERT_EQ(ex.Steps.size(), task.Ops.size());
    ASSERT_EQ(ex.After.size(), task.Ops.size());
  }
  // Over all tasks, each of the three states is the right answer at least once.
  EXPECT_EQ(states, (std::set<std::uint8_t>{ssFree, ssFull, ssDeleted})) << "every answer occurs";
}

// A window shows a prepared table in a grid of its own.
TEST(Exercises, APreparedTableIsShownWhole) {
  const TWhereTask task = MakeWhereTask({3, 0, TLevel::Basic});
  TRecordingView grid;
  // The coefficients given here differ from the task's, and SameTable compares them, so CopyTo
  // must carry them over with the slots.
  THTable shown(grid, 5, 5);
  task.Table.CopyTo(shown);
  EXPECT_TRUE(SameTable(TLabTable::Of(shown), task.Table));
  EXPECT_EQ(grid.Log, TRecordingView::FullRedraw());
  for (std::size_t s = 0; s < 71; ++s) {
    // Column 0 shows the key and column 2 the state's text.
    EXPECT_EQ(grid.Cells[s][0], task.Table.Slots[s].Key.View());
    EXPECT_EQ(grid.Cells[s][2], StateText(task.Table.Slots[s].State));
  }
}

// A hand-made sequence: a collision, a delete, and an add that reuses the
// deleted slot.
TEST(Exercises, WhatTheGridShowsAfterByHand) {
  TGridAfterTask task;
  // "abc" hashes to 7. "N" also hashes to 7 (78 mod 71), so it lands in 8. "aS" gives 263 mod 256
  // = 7 and reuses 7 once "abc" is deleted. "bv" gives 334 mod 256 = 78, which is 7; its search
  // passes 7 and 8 and stops at free 9.
  task.Table.Slots[7] = THSlot{Str255::From("abc"), Str255::From("1"), ssFull};
  task.Ops = {{TProbeOp::Add, "N"}, {TProbeOp::Delete, "abc"}, {TProbeOp::Add, "aS"},
              {TProbeOp::Delete, "bv"}};
  const struct {
    int Row;
    std::uint8_t State;
    const char* Key;
    const char* Text;
  } rows[] = {
      {7, ssFull, "aS", "ячейка 7: full, ключ «aS»"},
      {8, ssFull, "N", "ячейка 8: full, ключ «N»"},
      {9, ssFree, "", "ячейка 9: free"},
  };
  for (const auto& r : rows) {
    task.Row = r.Row;
    EXPECT_TRUE(task.Check({r.State, r.Key})) << r.Row;
    EXPECT_EQ(RightText(task, kBytes), r.Text);
  }
  EXPECT_EQ(task.RowsInPlay(), (std::vector<int>{7, 8, 9}));
  EXPECT_EQ(task.KeyChoices(), (std::vector<std::string>{"abc", "N", "aS", "bv"}));
  const TGridAfterExplanation ex = task.Explain();
  EXPECT_EQ(ex.Steps[2].Trace(), (TProbeTrace{7}));
  EXPECT_EQ(ex.Steps[2].Steps[0].Act, TStepAct::ReuseDeleted);
  EXPECT_EQ(ex.Steps[3].Outcome, TProbeOutcome::AbsentFree);
  EXPECT_EQ(ex.After[1].Slots[7].State, ssDeleted);
  EXPECT_EQ(OpText(task.Ops[1], kBytes), "удалить «abc»");
  EXPECT_EQ(OpText(task.Ops[0], kBytes), "добавить «N»");
}

TEST(Exercises, RightAnswersInWords) {
  EXPECT_EQ(RightText(THomeSlotTask{"abc", 1}, kBytes), "Hash1(«abc») = 7: сумма 78, 78 mod 71 = 7");
  EXPECT_EQ(RightText(THomeSlotTask{"abc", 2}, kBytes), "Hash2(«abc») = 38: сумма 38, 38 mod 71 = 38");
  TLabTable t;
  t.Slots[7] = THSlot{Str255::From("abc"), Str255::From("1"), ssFull};
  t.Slots[8] = THSlot{Str255::From("N"), Str255::From("2"), ssDeleted};
  // "aS" starts at 7, which is full, and takes the deleted 8 on the second probe.
  EXPECT_EQ(RightText(TWhereTask{t, false, "aS"}), "запись встанет в ячейку 8 (2 пробы)");
  EXPECT_EQ(RightText(TProbeCountTask{t, false, "abc"}), "1 проба, ключ найден в ячейке 7");
  // "N" passes "abc" at 7 and its own deleted slot at 8, then stops at free 9: 3 probes, absent.
  EXPECT_EQ(RightText(TProbeCountTask{t, false, "N"}), "3 пробы, ключа нет");
  // With every slot full there is no row; −1 is the right answer, and the search text counts all
  // 71 probes.
  for (THSlot& s : t.Slots) s.State = ssFull;
  const TWhereTask full{t, true, "aS"};
  EXPECT_EQ(full.Right().Row, -1);
  EXPECT_TRUE(full.Check({-1}));
  EXPECT_FALSE(full.Check({7}));
  EXPECT_EQ(RightText(full), "места нет: таблица полна (71 проба)");
}

// ---------------------------------------------------------------------------
// The student's table

class StudentsTable : public testing::Test {
 protected:
  // Seven inserts, then two deletes, leave deleted slots to work through. The image and an emptied
  // log are taken last, so ExpectUntouched sees only what the tasks do.
  void SetUp() override {
    for (const char* k : {"abc", "N", "aS", "F", "br", "hello", "\xEC\xE8\xF0"})  // мир
      ASSERT_TRUE(table.Insert(Rec(k, "i")));
    ASSERT_TRUE(table.Delete(Str255::From("N")));
    ASSERT_TRUE(table.Delete(Str255::From("F")));
    image = table.Image();
    view.Log.clear();
  }
  // Nothing written to the slots, nothing drawn.
  void ExpectUntouched() {
    EXPECT_EQ(table.Image(), image);
    EXPECT_TRUE(view.Log.empty());
  }

  TRecordingView view;
  // The table uses the linear-probe coefficients, LinearC1 and LinearC2.
  THTable table{view, LinearC1, LinearC2};
  std::array<std::uint8_t, TableFileSize> image{};
};

TEST_F(StudentsTable, TasksOnItReadItAndLeaveItAsItWas) {
  for (int n = 0; n < 12; ++n) {
    SCOPED_TRACE("task " + std::to_string(n));
    const TWhereTask where = MakeWhereTask({7, n, TLevel::Basic}, &table);
    EXPECT_TRUE(where.StudentsTable);
    EXPECT_TRUE(SameTable(where.Table, TLabTable::Of(table)));
    EXPECT_FALSE(InTable(where.Table, where.Key));
    const int row = OwnInsertRow(where.Table, ModelOf(where.Table), where.Key);
    EXPECT_TRUE(where.Check({row}));
    EXPECT_FALSE(where.Check({(row + 1) % 71}));
    // These calls are made only to show that explaining and wording an answer leave the table
    // untouched; their results are not checked.
    RightText(where);

    const TProbeCountTask count = MakeProbeCountTask({7, n, TLevel::Harder}, &table);
    EXPECT_TRUE(count.StudentsTable);
    const TOwnSearch own = OwnSearch(count.Table, ModelOf(count.Table), count.Key);
    EXPECT_TRUE(count.Check({own.Probes, own.Slot >= 0}));
    EXPECT_FALSE(count.Check({own.Probes, own.Slot < 0}));
    // For harder tasks, number mod 4 = 1 asks for a key that is absent and whose search passes a
    // deleted slot.
    if (n % 4 == 1) { EXPECT_TRUE(own.Slot < 0 && own.PassedDeleted); }
    count.Explain();
    RightText(count);
    ExpectUntouched();
  }
}

TEST_F(StudentsTable, AFullOneHasNoRowForANewKey) {
  // Inserts until Insert refuses, so every slot ends full.
  for (int n = 0; table.Insert(Rec("k" + std::to_string(n), "i")); ++n) {
  }
  // The snapshot is retaken after filling, so only what the tasks do is checked.
  image = table.Image();
  view.Log.clear();
  for (int n = 0; n < 3; ++n) {
    const TWhereTask task = MakeWhereTask({7, n, TLevel::Basic}, &table);
    EXPECT_EQ(task.Right().Row, -1);
    EXPECT_TRUE(task.Check({-1}));
    EXPECT_FALSE(task.Check({OwnHash(1, task.Key)}));
  }
  ExpectUntouched();
}

TEST_F(StudentsTable, AnEmptyOneAsksOfAbsentKeys) {
  TRecordingView v;
  // On an empty table the first probe finds a free slot, so every question is "1 probe, absent".
  // It has its own view, checked to stay silent.
  const THTable empty(v, LinearC1, LinearC2);
  for (int n = 0; n < 4; ++n) {
    const TProbeCountTask task = MakeProbeCountTask({7, n, TLevel::Basic}, &empty);
    EXPECT_TRUE(task.Check({1, false}));
  }
  EXPECT_TRUE(v.Log.empty());
}

// ---------------------------------------------------------------------------
// Repeating a set

struct TSet {
  std::vector<THomeSlotTask> Home;
  std::vector<TWhereTask> Where;
  std::vector<TProbeCountTask> Count;
  std::vector<TGridAfterTask> Grid;
};

// Makes all four kinds of task for each number, with the same seed and level.
TSet MakeSet(std::uint32_t seed, TLevel level, const std::vector<int>& numbers) {
  TSet s;
  for (const int n : numbers) {
    const TTaskId id{seed, n, level};
    s.Home.push_back(MakeHomeSlotTask(id));
    s.Where.push_back(MakeWhereTask(id));
    s.Count.push_back(MakeProbeCountTask(id));
    s.Grid.push_back(MakeGridAfterTask(id));
  }
  return s;
}

bool SameOps(const std::vector<TGridOp>& a, const std::vector<TGridOp>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k)
    if (a[k].Op != b[k].Op || a[k].Key != b[k].Key) return false;
  return true;
}

// How many tasks of the two sets are the same, kind by kind.
int SameTasks(const TSet& a, const TSet& b) {
  // Each number can add up to 4, one for each kind whose task matches in full.
  int same = 0;
  for (std::size_t k = 0; k < a.Home.size(); ++k) {
    same += a.Home[k].Key == b.Home[k].Key && a.Home[k].Function == b.Home[k].Function;
    same += a.Where[k].Key == b.Where[k].Key && SameTable(a.Where[k].Table, b.Where[k].Table);
    same += a.Count[k].Key == b.Count[k].Key && SameTable(a.Count[k].Table, b.Count[k].Table);
    same += SameOps(a.Grid[k].Ops, b.Grid[k].Ops) && a.Grid[k].Row == b.Grid[k].Row &&
            SameTable(a.Grid[k].Table, b.Grid[k].Table);
  }
  return same;
}

TEST(ExerciseSets, TheSameSeedGivesTheSameTasks) {
  for (const TLevel level : {TLevel::Basic, TLevel::Harder}) {
    const std::vector<int> numbers{0, 1, 2, 3, 4, 5};
    const TSet a = MakeSet(99, level, numbers), b = MakeSet(99, level, numbers);
    // 6 numbers × 4 kinds gives 24.
    EXPECT_EQ(SameTasks(a, b), 24);
    // A task alone is the one made after the others.
    const TSet alone = MakeSet(99, level, {5});
    const TSet last = MakeSet(99, level, {5});
    // A task depends only on its id: number 5 made alone matches number 5 made after 0..4.
    EXPECT_EQ(SameTasks(alone, TSet{{a.Home[5]}, {a.Where[5]}, {a.Count[5]}, {a.Grid[5]}}), 4);
    EXPECT_EQ(SameTasks(alone, last), 4);
    // Another seed, another set; another number, another task.
    EXPECT_LT(SameTasks(a, MakeSet(100, level, numbers)), 4);
    EXPECT_LT(SameTasks(a, MakeSet(99, level, {1, 2, 3, 4, 5, 6})), 4);
  }
}

// The tasks of a seed are part of what a teacher hands out: they may not
// change from one build of the program to the next.
TEST(ExerciseSets, ASeedsTasksStayTheSame) {
  // These literal values pin down the exact output of the seeded generator.
  const THomeSlotTask home = MakeHomeSlotTask({2024, 0, TLevel::Basic});
  EXPECT_EQ(home.Key, "bzzm");
  const TWhereTask where = MakeWhereTask({2024, 3, TLevel::Harder});
  EXPECT_EQ(where.Key, "\xF3\xE8\xF8");  // уиш
  EXPECT_EQ(where.Right().Row, 31);
  const TGridAfterTask grid = MakeGridAfterTask({2024, 1, TLevel::Basic});
  EXPECT_EQ(grid.Ops.at(0).Key, "ejsmzc");
  EXPECT_EQ(grid.Row, 37);
}

// ---------------------------------------------------------------------------

TEST(ExerciseScores, EachKindCountsApart) {
  // Count(true) records a right answer and Count(false) a wrong one; each kind keeps its own
  // tally, and untouched kinds read 0 of 0.
  TExerciseScores scores;
  scores[TExerciseKind::HomeSlot].Count(true);
  scores[TExerciseKind::HomeSlot].Count(false);
  scores[TExerciseKind::GridAfter].Count(true);
  EXPECT_EQ(ScoreText(scores[TExerciseKind::HomeSlot]), "верно 1 из 2");
  EXPECT_EQ(ScoreText(scores[TExerciseKind::WhereInsert]), "верно 0 из 0");
  EXPECT_EQ(ScoreText(scores[TExerciseKind::ProbeCount]), "верно 0 из 0");
  EXPECT_EQ(ScoreText(scores[TExerciseKind::GridAfter]), "верно 1 из 1");
}

}  // namespace
