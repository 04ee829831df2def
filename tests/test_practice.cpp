// Practice from set codes: the code's round trip and its errors, plain set
// numbers giving their old tasks, paths marked click by click against the
// test's own working on all three probe rules, the reach of h + i², and the
// mix's shares over many sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "lab/Experiment.h"
#include "lab/Practice.h"

namespace {

const TKeyText kBytes = [](std::string_view b) { return std::string(b); };

// ---- the test's own working

int OwnHash1(std::string_view key) {
  // Each byte is weighted by its 1-based position, summed modulo 256, then reduced modulo 71.
  // Example: "ab" gives 97 + 2·98 = 293, and 293 mod 256 = 37, which is the slot.
  unsigned s = 0;
  for (std::size_t k = 0; k < key.size(); ++k) s = (s + (k + 1) * static_cast<unsigned char>(key[k])) % 256;
  return static_cast<int>(s % 71);
}

int OwnFnvStep(std::string_view key) {
  // FNV-1a over 32 bits, with its offset basis and prime. 1 + h % 70 gives a step from 1 to 70,
  // never 0, and since 71 is prime each such step visits all 71 slots.
  std::uint32_t h = 2166136261u;
  for (const char c : key) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return static_cast<int>(1 + h % 70);
}

// C++ % keeps the sign of the dividend, so the second pass maps -3 to 68.
int Mod71(long long v) { return static_cast<int>(((v % 71) + 71) % 71); }

// The clicks of a right path: the slots an add or find looks at, then its end.
std::vector<TPathClick> OwnPath(const TPathTask& t) {
  const int h = OwnHash1(t.Key);
  long long c1 = t.Table.C1, c2 = t.Table.C2;
  // Linear probing steps by 1, and double hashing by the key's own step; only the quadratic rule
  // uses the table's C1 and C2.
  if (t.Rule == TProbeRule::Linear) c1 = 1, c2 = 0;
  if (t.Rule == TProbeRule::Double) c1 = OwnFnvStep(t.Key), c2 = 0;
  std::vector<TPathClick> clicks;
  for (long long i = 0; i < 71; ++i) {
    const int s = Mod71(h + c1 * i + c2 * i * i);
    const THSlot& slot = t.Table.Slots[static_cast<std::size_t>(s)];
    clicks.push_back(TPathClick::At(s));
    // An add stops at the first slot that is not full, deleted or free; a find passes deleted
    // slots and stops at a free one or at its key. The comma operator appends the ending, then
    // returns the vector.
    if (t.Op == TProbeOp::Add && slot.State != ssFull) return clicks.push_back(TPathClick::Ending(TPathEnd::Stored)), clicks;
    if (t.Op == TProbeOp::Find && slot.State == ssFree) return clicks.push_back(TPathClick::Ending(TPathEnd::NotHere)), clicks;
    if (t.Op == TProbeOp::Find && slot.State == ssFull && slot.Key.View() == t.Key)
      return clicks.push_back(TPathClick::Ending(TPathEnd::Found)), clicks;
  }
  // After all 71 probes without an end, an add has no room and a find has not found the key.
  clicks.push_back(TPathClick::Ending(t.Op == TProbeOp::Add ? TPathEnd::NoRoom : TPathEnd::NotHere));
  return clicks;
}

std::string Letters(int n) {
  // Writes n in base 26, lowest digit first, as letters: 0 gives "a", 1 gives "b" and 26 gives
  // "ab"; different n give different strings.
  std::string s;
  do {
    s += static_cast<char>('a' + n % 26);
    n /= 26;
  } while (n > 0);
  return s;
}

// Short keys whose home slot is h.
std::vector<std::string> KeysAt(int h, std::size_t count) {
  std::vector<std::string> keys;
  // Scans n upward and keeps the first count strings whose home slot is h, so the keys are the
  // same on every run.
  for (int n = 0; keys.size() < count; ++n)
    if (OwnHash1(Letters(n)) == h) keys.push_back(Letters(n));
  return keys;
}

TSetCode Code(const std::string& text) { return TSetCode::Parse(text); }

// ---------------------------------------------------------------------------
// The set code

TEST(SetCode, RoundTrip) {
  // Each text must parse and print back unchanged, including the largest 32-bit seed and bare
  // numbers.
  for (const std::string text : {"1-23-2-1258-5", "1-0-1-12345678-30", "1-4294967295-1-8-1", "0-7-2-1234-10",
                                 "0-7-1-24-3", "23", "0"}) {
    const TSetCode c = Code(text);
    EXPECT_EQ(c.Text(), text);
    EXPECT_EQ(TSetCode::Parse(c.Text()), c) << text;
  }
  const TSetCode c = Code("1-23-2-1258-5");
  EXPECT_EQ(c.Rules, 1);
  EXPECT_EQ(c.Seed, 23u);
  EXPECT_EQ(c.Level, TLevel::Harder);
  // The kind digits 1, 2, 5 and 8 name these four kinds in the code's order; with 5 per kind there
  // are 4 · 5 = 20 tasks.
  EXPECT_EQ(c.Kinds, (std::vector<TPracticeKind>{TPracticeKind::HomeSlot, TPracticeKind::WhereInsert,
                                                 TPracticeKind::PathLinear, TPracticeKind::Reach}));
  EXPECT_EQ(c.PerKind, 5);
  EXPECT_EQ(c.TaskCount(), 20);
  // The kinds take turns.
  EXPECT_EQ(c.KindOf(0), TPracticeKind::HomeSlot);
  // Tasks cycle through the kinds: task 3 is the fourth kind, and task 5 is 5 mod 4 = 1, the
  // second kind, as its number 5 / 4 = 1.
  EXPECT_EQ(c.KindOf(3), TPracticeKind::Reach);
  EXPECT_EQ(c.KindOf(5), TPracticeKind::WhereInsert);
  EXPECT_EQ(c.NumberOf(5), 1);
  // A bare number is the plain set: the four first kinds, level 1.
  const TSetCode plain = Code("23");
  EXPECT_EQ(plain.Rules, PlainRules);
  EXPECT_EQ(plain.Text(), "23");
  // A bare number expands to rules 0, level 1, kinds 1 to 4 and 10 per kind, and still prints back
  // as the bare number.
  EXPECT_EQ(plain, Code("0-23-1-1234-10"));
}

TEST(SetCode, MalformedOrOutOfRangeSaysWhich) {
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"", "пуст"},
      {"1-23-2-1258", "пять чисел"},
      {"1-23-2-1258-5-1", "пять чисел"},
      {"1-23-3-12-5", "уровень «3» - вне допустимого, от 1 до 2"},
      {"1-23-0-12-5", "уровень"},
      {"1-23-2-1288-5", "каждый вид один раз"},
      {"1-23-2-21-5", "по возрастанию"},
      {"1-23-2-10-5", "вид «0»"},
      {"1-23-2--5", "пусто"},
      {"1-4294967296-1-1-1", "номер набора «4294967296» - вне допустимого"},
      {"1-23-2-12-31", "от 1 до 30"},
      {"1-23-2-12-0", "от 1 до 30"},
      {"01-23-2-12-5", "без нулей впереди"},
      {"1-x-2-12-5", "«x» - не число"},
      {" 1-23-2-12-5", "не число"},
      {"1-+23-2-12-5", "не число"},
      {"0-7-1-15-3", "от 1 до 4"},
      {"1-99999999999999999999999-1-1-1", "вне допустимого"},
      {"-5", "пять чисел"},
  };
  for (const auto& c : cases) {
    try {
      TSetCode::Parse(c.text);
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const ESetCodeRules& e) {
      // The rules error is caught first, so any of these texts rejected as coming from other rules
      // fails the test.
      ADD_FAILURE() << c.text << ": taken for other rules: " << e.what();
    } catch (const ESetCode& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.text << ": " << e.what();
    }
  }
  // An unknown rules number, here 2, gets the rules error.
  EXPECT_THROW(TSetCode::Parse("2-23-2-12-5"), ESetCodeRules);
}

// ---------------------------------------------------------------------------
// Plain sets

bool SameTable(const TLabTable& a, const TLabTable& b) {
  // Compares the whole slot array byte for byte, then C1 and C2.
  return std::memcmp(a.Slots.data(), b.Slots.data(), sizeof a.Slots) == 0 && a.C1 == b.C1 && a.C2 == b.C2;
}

TEST(Practice, PlainSetNumbersGiveTheirOldTasks) {
  // The seeds include 3000000000, above the largest int.
  for (const std::uint32_t seed : {0u, 23u, 3000000000u})
    for (const TLevel level : {TLevel::Basic, TLevel::Harder}) {
      TSetCode code = Code(std::to_string(seed));
      code.Level = level;
      for (int index = 0; index < 12; ++index) {
        const TSetTask t = MakeSetTask(code, index);
        // In a plain set, task index runs kinds 1 to 4 in turn; each kind's number, index / 4,
        // picks the same task the older makers build for that seed and level.
        const TTaskId id{seed, index / 4, level};
        SCOPED_TRACE(std::to_string(seed) + " task " + std::to_string(index));
        switch (index % 4) {
          case 0: {
            const THomeSlotTask& x = std::get<THomeSlotTask>(t.Task);
            EXPECT_EQ(x.Key, MakeHomeSlotTask(id).Key);
            EXPECT_EQ(x.Function, MakeHomeSlotTask(id).Function);
            break;
          }
          case 1: {
            const TWhereTask& x = std::get<TWhereTask>(t.Task);
            EXPECT_EQ(x.Key, MakeWhereTask(id).Key);
            EXPECT_TRUE(SameTable(x.Table, MakeWhereTask(id).Table));
            break;
          }
          case 2: {
            const TProbeCountTask& x = std::get<TProbeCountTask>(t.Task);
            EXPECT_EQ(x.Key, MakeProbeCountTask(id).Key);
            EXPECT_TRUE(SameTable(x.Table, MakeProbeCountTask(id).Table));
            break;
          }
          case 3: {
            const TGridAfterTask& x = std::get<TGridAfterTask>(t.Task);
            const TGridAfterTask old = MakeGridAfterTask(id);
            EXPECT_EQ(x.Row, old.Row);
            EXPECT_TRUE(SameTable(x.Table, old.Table));
            ASSERT_EQ(x.Ops.size(), old.Ops.size());
            for (std::size_t k = 0; k < x.Ops.size(); ++k) EXPECT_EQ(x.Ops[k].Key, old.Ops[k].Key);
            break;
          }
        }
      }
    }
}

// ---------------------------------------------------------------------------
// A path, click by click

// Slot 7 full, 8 deleted, 9 free; keys homed at 7.
struct PathFixture : ::testing::Test {
  void SetUp() override {
    // Three keys homed at slot 7: the first fills slot 7, the second lies deleted in slot 8, and
    // the third is the one sought.
    keys = KeysAt(7, 3);
    task.Table.Slots[7].State = ssFull;
    task.Table.Slots[7].Key = Str255::From(keys[0]);
    task.Table.Slots[8].State = ssDeleted;
    task.Table.Slots[8].Key = Str255::From(keys[1]);
    task.Op = TProbeOp::Find;
    task.Key = keys[2];
  }
  std::vector<std::string> keys;
  TPathTask task;
};

TEST_F(PathFixture, RightPathMarksEveryClickRight) {
  // Slot 7 holds another key, slot 8 is deleted and passed over, and slot 9, left free, ends the
  // find.
  const std::vector<TPathClick> right{TPathClick::At(7), TPathClick::At(8), TPathClick::At(9),
                                      TPathClick::Ending(TPathEnd::NotHere)};
  EXPECT_EQ(task.Right(), right);
  TPathRun run(task);
  for (const TPathClick& c : right) EXPECT_TRUE(run.Click(c).Right);
  EXPECT_TRUE(run.Done());
  EXPECT_EQ(run.WrongClicks(), 0);
  // A click after the path has ended throws.
  EXPECT_THROW(run.Click(TPathClick::At(10)), std::logic_error);
  EXPECT_EQ(Mark(task, right).WrongClicks, 0);
  EXPECT_TRUE(Mark(task, right).Right);
}

TEST_F(PathFixture, WrongThenRightGoesOnFromTheRightSlot) {
  TPathRun run(task);
  // A wrong first click gets the expected slot and words showing the home slot's working.
  TClickMark m = run.Click(TPathClick::At(5));
  EXPECT_FALSE(m.Right);
  EXPECT_EQ(m.Expected, TPathClick::At(7));
  EXPECT_NE(m.Words.find("Hash1(«" + keys[2] + "») = 7"), std::string::npos) << m.Words;
  // The path goes on from 7: a wrong 10 is shown 8 with the step's arithmetic.
  m = run.Click(TPathClick::At(10));
  EXPECT_FALSE(m.Right);
  EXPECT_EQ(m.Expected, TPathClick::At(8));
  EXPECT_NE(m.Words.find("(7 + 1·1 + 0·1²) mod 71 = 8"), std::string::npos) << m.Words;
  EXPECT_TRUE(run.Click(TPathClick::At(9)).Right);
  EXPECT_TRUE(run.Click(TPathClick::Ending(TPathEnd::NotHere)).Right);
  EXPECT_EQ(run.WrongClicks(), 2);
  EXPECT_EQ(run.Shown(), task.Right());
  // Marking the whole sequence of clicks, wrong ones included, marks the task wrong with both
  // mistakes counted.
  const TPracticeMark mark = Mark(task, run.Clicks());
  EXPECT_FALSE(mark.Right);
  EXPECT_EQ(mark.WrongClicks, 2);
}

TEST_F(PathFixture, WrongEndAndEndTooEarly) {
  TPathRun run(task);
  run.Click(TPathClick::At(7));
  // An end before the path is over is a wrong click; the path goes on.
  TClickMark m = run.Click(TPathClick::Ending(TPathEnd::NotHere));
  EXPECT_FALSE(m.Right);
  EXPECT_EQ(m.Expected, TPathClick::At(8));
  run.Click(TPathClick::At(9));
  m = run.Click(TPathClick::Ending(TPathEnd::Found));
  EXPECT_FALSE(m.Right);
  EXPECT_EQ(m.Expected, TPathClick::Ending(TPathEnd::NotHere));
  EXPECT_NE(m.Words.find("ячейка 9 свободна: ключа нет"), std::string::npos) << m.Words;
  EXPECT_EQ(run.WrongClicks(), 2);
  // Clicks missing count as wrong, and so do clicks past the end.
  EXPECT_EQ(Mark(task, std::vector<TPathClick>{TPathClick::At(7)}).WrongClicks, 3);
  std::vector<TPathClick> longer = task.Right();
  longer.push_back(TPathClick::At(10));
  // One click past the right end counts as one wrong.
  EXPECT_EQ(Mark(task, longer).WrongClicks, 1);
  // An answer of another kind's form is wrong.
  EXPECT_FALSE(Mark(task, TWhereAnswer{9}).Right);
}

TEST_F(PathFixture, AddStoresInTheDeletedSlot) {
  task.Op = TProbeOp::Add;
  // An add stops at the deleted slot 8 instead of going on to the free 9.
  EXPECT_EQ(task.Right(), (std::vector<TPathClick>{TPathClick::At(7), TPathClick::At(8),
                                                    TPathClick::Ending(TPathEnd::Stored)}));
}

// ---------------------------------------------------------------------------
// Every probe rule

TEST(Practice, PathsOnEveryRuleMatchOwnWorking) {
  int quadraticOwn = 0, steps = 0;
  // Kinds 5, 6 and 7 at 6 tasks each, over both levels and a seed above the largest int.
  for (const std::string text : {"1-5-1-567-6", "1-77-2-567-6", "1-4000000000-2-567-6"}) {
    const TSetCode code = Code(text);
    for (int index = 0; index < code.TaskCount(); ++index) {
      const TSetTask t = MakeSetTask(code, index);
      const auto& task = std::get<TPathTask>(t.Task);
      // Each path must match the test's own working and be rebuilt identically when made again.
      ASSERT_EQ(task.Right(), OwnPath(task)) << text << " task " << index;
      EXPECT_EQ(MakeSetTask(code, index).Kind, t.Kind);
      EXPECT_EQ(std::get<TPathTask>(MakeSetTask(code, index).Task).Key, task.Key) << "not repeatable";
      const std::size_t clicks = task.Right().size();
      // At least 3 clicks means at least two slots before the end, so the home slot was taken; at
      // most 13 means at most 12 slots.
      EXPECT_GE(clicks, 3u) << text << " task " << index << ": no collision";
      EXPECT_LE(clicks, 13u);
      if (task.Rule == TProbeRule::Quadratic) {
        EXPECT_NE(task.Table.C2, 0);
        // Counts quadratic tasks whose C1 or C2 differ from the defaults; the harder level must
        // choose its own at least once.
        quadraticOwn += task.Table.C1 != DefaultQuadraticC1 || task.Table.C2 != DefaultQuadraticC2;
        EXPECT_NE(RuleText(task).find("C1 = " + std::to_string(task.Table.C1)), std::string::npos);
      }
      if (task.Rule == TProbeRule::Double) {
        EXPECT_EQ(task.DoubleStep(), OwnFnvStep(task.Key));
        EXPECT_NE(RuleText(task).find("шаг ключа " + std::to_string(OwnFnvStep(task.Key))), std::string::npos);
        // The words of each step show the key's step.
        const TProbeSteps s = task.Explain();
        // Only a path with more than one step has a next step to show the key's step.
        if (s.Steps.size() > 1) {
          EXPECT_EQ(s.Steps[0].Next->C1, OwnFnvStep(task.Key));
          ++steps;
        }
      }
    }
  }
  EXPECT_GT(quadraticOwn, 0) << "the harder level never chose its own C1, C2";
  EXPECT_GT(steps, 0);
}

TEST(Practice, ReachOfHPlusISquared) {
  for (int h = 0; h < 71; ++h) {
    std::set<int> own;
    // The squares modulo 71, shifted by h. Since 71 is prime there are (71 + 1) / 2 = 36 of them,
    // counting 0, so h + i² reaches 36 slots.
    for (int i = 0; i < 71; ++i) own.insert((h + i * i) % 71);
    const TReachTask task{h};
    EXPECT_EQ(task.Right(), std::vector<int>(own.begin(), own.end()));
    EXPECT_EQ(task.Right().size(), 36u);
    // The answer's order does not matter, but dropping one slot makes it wrong.
    std::vector<int> shuffled(own.rbegin(), own.rend());
    EXPECT_TRUE(Mark(task, TReachAnswer{shuffled}).Right);
    shuffled.pop_back();
    EXPECT_FALSE(Mark(task, TReachAnswer{shuffled}).Right);
  }
}

TEST(Practice, StudentsTableIsReadOnlyAndUsedForItsKinds) {
  TNullView view;
  // The learner's own table: five keys homed at slot 30, inserted with linear C1 and C2.
  THTable own(view, LinearC1, LinearC2);
  for (const std::string& k : KeysAt(30, 5)) own.Insert({Str255::From(k), Str255::From("x")});
  const auto before = own.Image();
  const TSetCode code = Code("1-9-1-235-2");
  for (int index = 0; index < code.TaskCount(); ++index) {
    const TSetTask t = MakeSetTask(code, index, &own);
    std::visit(
        [&](const auto& x) {
          // Only task types that have a StudentsTable member are checked: they must be marked as
          // using it and hold an exact copy of its slots.
          if constexpr (requires { x.StudentsTable; }) {
            EXPECT_TRUE(x.StudentsTable);
            EXPECT_EQ(std::memcmp(x.Table.Slots.data(), own.Slots.data(), sizeof own.Slots), 0);
          }
        },
        t.Task);
  }
  // Making the tasks must leave the learner's table as it was.
  EXPECT_EQ(own.Image(), before);
}

// ---------------------------------------------------------------------------
// The mix over many sets

TEST(Practice, MixSharesOverManySets) {
  int where = 0, whereCollides = 0;
  int counts = 0, countsDeleted = 0, countsFound = 0;
  int rows = 0;
  std::array<int, 3> rowStates{};
  int finds = 0, findsDeleted = 0;
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    // Twelve seeds at the harder level, with kinds 2 to 5 and 3 tasks each.
    const TSetCode code = Code("1-" + std::to_string(seed) + "-2-2345-3");
    for (int index = 0; index < code.TaskCount(); ++index) {
      const TSetTask t = MakeSetTask(code, index);
      if (const auto* w = std::get_if<TWhereTask>(&t.Task)) {
        ++where;
        whereCollides += w->Explain().Steps.size() >= 2;
      } else if (const auto* c = std::get_if<TProbeCountTask>(&t.Task)) {
        const TProbeSteps s = c->Explain();
        ++counts;
        countsFound += s.Ok();
        countsDeleted += std::any_of(s.Steps.begin(), s.Steps.end(),
                                     [](const TProbeStep& st) { return st.Act == TStepAct::PassDeleted; });
      } else if (const auto* g = std::get_if<TGridAfterTask>(&t.Task)) {
        ++rows;
        // at() throws on a state outside the three counted.
        ++rowStates.at(g->Right().State);
      } else if (const auto* p = std::get_if<TPathTask>(&t.Task)) {
        // Only finds are counted, since only they pass deleted slots.
        if (p->Op != TProbeOp::Find) continue;
        const TProbeSteps s = p->Explain();
        ++finds;
        findsDeleted += std::any_of(s.Steps.begin(), s.Steps.end(),
                                    [](const TProbeStep& st) { return st.Act == TStepAct::PassDeleted; });
      }
    }
  }
  // At least 2/3 of placement tasks collide. At least 1/3 of count tasks pass a deleted slot, and
  // between 1/3 and 2/3 of them find their key. Each row state makes at least 1/5 of row tasks,
  // and at least half of finds pass a deleted slot.
  EXPECT_GE(3 * whereCollides, 2 * where) << whereCollides << " of " << where;
  EXPECT_GE(3 * countsDeleted, counts) << countsDeleted << " of " << counts;
  EXPECT_GE(3 * countsFound, counts);
  EXPECT_LE(3 * countsFound, 2 * counts);
  for (const int n : rowStates) EXPECT_GE(5 * n, rows) << rowStates[0] << " " << rowStates[1] << " " << rowStates[2];
  EXPECT_GE(2 * findsDeleted, finds) << findsDeleted << " of " << finds;
}

TEST(Practice, LevelsSayWhatTheyChange) {
  EXPECT_NE(LevelText(TLevel::Basic).find("h + i²"), std::string::npos);
  EXPECT_NE(LevelText(TLevel::Harder).find("C1 и C2"), std::string::npos);
  // Plain sets keep their old tables and never take a quadratic step.
  EXPECT_EQ(LevelText(TLevel::Harder, PlainRules).find("C1"), std::string::npos);
  // At the basic level the first kind asks for Hash1, at the harder one for Hash2 or Hash3.
  for (const char* text : {"1-3-1-1-10", "1-3-2-1-10"}) {
    const TSetCode code = Code(text);
    for (int index = 0; index < code.TaskCount(); ++index) {
      const int f = std::get<THomeSlotTask>(MakeSetTask(code, index).Task).Function;
      if (code.Level == TLevel::Basic) EXPECT_EQ(f, 1);
      else EXPECT_GE(f, 2);
    }
  }
}

TEST(Practice, TaskOutsideTheSetIsRefused) {
  // Kinds 1 and 8 at 2 each make tasks 0 to 3, so 4 and -1 are refused and 3 is the last allowed.
  const TSetCode code = Code("1-3-1-18-2");
  EXPECT_THROW(MakeSetTask(code, 4), std::out_of_range);
  EXPECT_THROW(MakeSetTask(code, -1), std::out_of_range);
  EXPECT_NO_THROW(MakeSetTask(code, 3));
}

}  // namespace
