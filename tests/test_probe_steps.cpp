// An operation told probe by probe: the steps against the core's own trace
// on hand-made tables, and the words of each step.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "hash/ProbeSteps.h"
#include "hash/UHash.h"
#include "tests/RecordingView.h"

namespace probe_steps_test {

// ASCII keys by home slot (Hash1): these are all 7, and these 70.
const char* const kAt7[] = {"abc", "N", "aS", "bv"};
// Home slot 70 is the last of the 71 slots, so with c1 = 1 and c2 = 0 the second probe wraps to
// slot 0, which the wrap cases below rely on.
const char* const kAt70[] = {"F", "br", "dq"};

// Passes the key bytes through unchanged, so the expected texts can quote ASCII keys exactly as
// written.
const TKeyText kAscii = [](std::string_view bytes) { return std::string(bytes); };

// Every hand-made case depends on these homes, so a change to Hash1 shows up here before it shows
// up as a wrong step text.
TEST(ProbeStepKeys, HaveTheHomesTheCasesSay) {
  for (const char* k : kAt7) EXPECT_EQ(THTable::Hash1(Str255::From(k)), 7) << k;
  for (const char* k : kAt70) EXPECT_EQ(THTable::Hash1(Str255::From(k)), 70) << k;
}

// (h + c1·i + c2·i²) mod 71, non-negative, worked here on its own.
int Probe(int h, long long c1, long long c2, long long i) {
  // In C++, % keeps the sign of the left operand, so a negative sum needs 71 added. Example: h =
  // 7, c1 = −1, c2 = −2, i = 3 gives 7 − 3 − 18 = −14, and −14 % 71 = −14, so the slot is 57.
  const long long r = (h + c1 * i + c2 * i * i) % TableSize;
  return static_cast<int>(r < 0 ? r + TableSize : r);
}

// What the operation really does, on a copy: its result and trace.
bool DoOnCopy(const THTable& t, TProbeOp op, const Str255& key, TProbeTrace& trace) {
  // The copy draws on a TNullView and gets its own slots, so the real operation leaves the
  // caller's table and view untouched while its trace and result are taken.
  TNullView none;
  THTable copy(none, t.C1, t.C2);
  copy.Slots = t.Slots;
  switch (op) {
    case TProbeOp::Add: return copy.Insert(THRecord{key, Str255::From("i")}, &trace);
    case TProbeOp::Find: return copy.IndexOf(key, &trace) >= 0;
    case TProbeOp::Delete: return copy.Delete(key, &trace);
  }
  return false;
}

// The steps agree with the core: the same slots as its trace, each slot as
// the table holds it, the arithmetic leading to the next, the same result;
// and making them changed nothing.
void ExpectAgreesWithCore(const THTable& t, const TRecordingView& view, TProbeOp op, const std::string& key) {
  // The image and the log length are taken before ProbeSteps runs, so the two checks below show
  // that building the steps neither changed a slot nor drew anything.
  const auto image = t.Image();
  const std::size_t writes = view.Log.size();
  const Str255 k = Str255::From(key);
  const TProbeSteps steps = ProbeSteps(t, op, k);
  EXPECT_EQ(t.Image(), image);
  EXPECT_EQ(view.Log.size(), writes) << "nothing drawn";

  TProbeTrace trace;
  const bool ok = DoOnCopy(t, op, k, trace);
  // Only after the result agrees are the slots compared, so a wrong outcome is reported on its own
  // line.
  EXPECT_EQ(steps.Ok(), ok);
  // A trace may go on to the home slot again after the 71st probe; that is
  // no look at a new slot.
  if (trace.size() == static_cast<std::size_t>(TableSize) + 1) {
    EXPECT_EQ(trace.back(), trace.front());
    trace.pop_back();
  }
  // ASSERT, because the per-step checks below index t.Slots by each step's slot and read the next
  // step. A mismatched trace would make them meaningless.
  ASSERT_EQ(steps.Trace(), trace);
  ASSERT_FALSE(steps.Steps.empty());
  EXPECT_EQ(steps.Home, THTable::Hash1(k));
  EXPECT_EQ(steps.Key, key);
  for (std::size_t n = 0; n < steps.Steps.size(); ++n) {
    const TProbeStep& st = steps.Steps[n];
    const THSlot& slot = t.Slots[static_cast<std::size_t>(st.Slot)];
    // Probes are numbered from 1, so the step at index n is probe n + 1.
    EXPECT_EQ(st.Probe, static_cast<int>(n) + 1);
    EXPECT_EQ(st.State, slot.State);
    EXPECT_EQ(st.Key, slot.Key.Text());
    // Only the last step lacks Next. Every other step carries the arithmetic that names the
    // following step's slot.
    ASSERT_EQ(st.Next.has_value(), n + 1 < steps.Steps.size()) << "probe " << st.Probe;
    if (!st.Next) continue;
    EXPECT_EQ(st.Next->H, steps.Home);
    EXPECT_EQ(st.Next->C1, t.C1);
    EXPECT_EQ(st.Next->C2, t.C2);
    // The arithmetic on probe p uses i = p to reach probe p + 1. Example: home 7, c1 = 1, c2 = 0,
    // probe 1 gives (7 + 1·1 + 0·1²) mod 71 = 8, the slot of probe 2.
    EXPECT_EQ(st.Next->I, st.Probe);
    EXPECT_EQ(st.Next->Slot, steps.Steps[n + 1].Slot);
    EXPECT_EQ(st.Next->Slot, Probe(st.Next->H, st.Next->C1, st.Next->C2, st.Next->I));
  }
  // With c2 = 0 and c1 = ±1, the first 71 probes are 71 consecutive residues mod 71, so no slot
  // can repeat. For other constants this check is not made.
  if (t.C2 == 0 && (t.C1 == 1 || t.C1 == -1)) {
    const TProbeTrace slots = steps.Trace();
    EXPECT_EQ(std::set<int>(slots.begin(), slots.end()).size(), slots.size()) << "a slot named twice";
  }
}

// One hand-made scenario: how to build the table, the operation and key to run, the expected
// outcome, and the exact words of every step in order.
struct TCase {
  const char* What;
  std::function<void(THTable&)> Make;
  TProbeOp Op;
  std::string Key;
  TProbeOutcome Outcome;
  std::vector<std::string> Texts;
};

// An ASSERT failure here returns only from Put, but gtest still records it, so the case fails.
void Put(THTable& t, std::initializer_list<const char*> keys) {
  for (const char* k : keys) ASSERT_TRUE(t.Insert(Rec(k, "i")));
}

const std::vector<TCase>& Cases() {
  using O = TProbeOutcome;
  const auto collision = [](THTable& t) { Put(t, {"abc", "N"}); };  // 7, 8
  const auto deleted = [](THTable& t) {                             // 7, 8 deleted, 9
    Put(t, {"abc", "N", "aS"});
    ASSERT_TRUE(t.Delete(Str255::From("N")));
  };
  const auto wrap = [](THTable& t) { Put(t, {"F", "br"}); };  // 70, 0
  const auto none = [](THTable&) {};
  // Writes state byte 3 straight into slot 7, past Insert. The cases below expect a find to pass
  // such a slot and an add to store into it.
  const auto odd = [](THTable& t) {
    t.Slots[7].Key = Str255::From("abc");
    t.Slots[7].State = 3;
  };
  // The first step shared by every case whose key has home 7 while "abc" sits in slot 7 under c1 =
  // 1, c2 = 0.
  const std::string from7 =
      "проба 1 (Hash1 = 7): ячейка 7 занята ключом «abc», дальше: (7 + 1·1 + 0·1²) mod 71 = 8";
  // Built once and kept. The lambdas capture nothing, so they stay valid for every call.
  static const std::vector<TCase> cases{
      {"found after a collision", collision, TProbeOp::Find, "N", O::Found,
       {from7, "проба 2: ячейка 8 занята ключом «N»: ключ найден"}},
      {"added after two collisions", collision, TProbeOp::Add, "aS", O::Stored,
       {from7, "проба 2: ячейка 8 занята ключом «N», дальше: (7 + 1·2 + 0·2²) mod 71 = 9",
        "проба 3: ячейка 9 свободна: запись помещена в ячейку 9"}},
      {"absent: a free slot ends the search", collision, TProbeOp::Find, "bv", O::AbsentFree,
       {from7, "проба 2: ячейка 8 занята ключом «N», дальше: (7 + 1·2 + 0·2²) mod 71 = 9",
        "проба 3: ячейка 9 свободна: ключа нет"}},
      {"deleted at home", collision, TProbeOp::Delete, "abc", O::Removed,
       {"проба 1 (Hash1 = 7): ячейка 7 занята ключом «abc»: запись помечена удалённой"}},
      {"found past a deleted slot", deleted, TProbeOp::Find, "aS", O::Found,
       {from7,
        "проба 2: ячейка 8 помечена удалённой (ключ «N»), поиск идёт дальше: (7 + 1·2 + 0·2²) mod 71 = 9",
        "проба 3: ячейка 9 занята ключом «aS»: ключ найден"}},
      {"a deleted key is not found", deleted, TProbeOp::Find, "N", O::AbsentFree,
       {from7,
        "проба 2: ячейка 8 помечена удалённой (ключ «N»), поиск идёт дальше: (7 + 1·2 + 0·2²) mod 71 = 9",
        "проба 3: ячейка 9 занята ключом «aS», дальше: (7 + 1·3 + 0·3²) mod 71 = 10",
        "проба 4: ячейка 10 свободна: ключа нет"}},
      {"an add reuses the deleted slot", deleted, TProbeOp::Add, "bv", O::Stored,
       {from7, "проба 2: ячейка 8 помечена удалённой (ключ «N»): запись помещена в ячейку 8"}},
      {"a delete past a deleted slot", deleted, TProbeOp::Delete, "aS", O::Removed,
       {from7,
        "проба 2: ячейка 8 помечена удалённой (ключ «N»), поиск идёт дальше: (7 + 1·2 + 0·2²) mod 71 = 9",
        "проба 3: ячейка 9 занята ключом «aS»: запись помечена удалённой"}},
      {"the wrap from 70 to 0", wrap, TProbeOp::Add, "dq", O::Stored,
       {"проба 1 (Hash1 = 70): ячейка 70 занята ключом «F», дальше: (70 + 1·1 + 0·1²) mod 71 = 0",
        "проба 2: ячейка 0 занята ключом «br», дальше: (70 + 1·2 + 0·2²) mod 71 = 1",
        "проба 3: ячейка 1 свободна: запись помещена в ячейку 1"}},
      {"absent across the wrap, delete", wrap, TProbeOp::Delete, "dq", O::AbsentFree,
       {"проба 1 (Hash1 = 70): ячейка 70 занята ключом «F», дальше: (70 + 1·1 + 0·1²) mod 71 = 0",
        "проба 2: ячейка 0 занята ключом «br», дальше: (70 + 1·2 + 0·2²) mod 71 = 1",
        "проба 3: ячейка 1 свободна: ключа нет"}},
      {"empty table, find", none, TProbeOp::Find, "abc", O::AbsentFree,
       {"проба 1 (Hash1 = 7): ячейка 7 свободна: ключа нет"}},
      {"empty table, add", none, TProbeOp::Add, "abc", O::Stored,
       {"проба 1 (Hash1 = 7): ячейка 7 свободна: запись помещена в ячейку 7"}},
      {"a state byte that is no state, find", odd, TProbeOp::Find, "abc", O::AbsentFree,
       {"проба 1 (Hash1 = 7): ячейка 7 в неизвестном состоянии 3 (ключ «abc»), поиск идёт дальше: "
        "(7 + 1·1 + 0·1²) mod 71 = 8",
        "проба 2: ячейка 8 свободна: ключа нет"}},
      {"a state byte that is no state, add", odd, TProbeOp::Add, "N", O::Stored,
       {"проба 1 (Hash1 = 7): ячейка 7 в неизвестном состоянии 3 (ключ «abc»): запись помещена в ячейку 7"}},
      {"a step back", [](THTable& t) { t.C1 = -1; Put(t, {"abc"}); }, TProbeOp::Add, "N", O::Stored,
       {"проба 1 (Hash1 = 7): ячейка 7 занята ключом «abc», дальше: (7 − 1·1 + 0·1²) mod 71 = 6",
        "проба 2: ячейка 6 свободна: запись помещена в ячейку 6"}},
      {"a square term", [](THTable& t) { t.C2 = 2; Put(t, {"abc", "N"}); }, TProbeOp::Find, "aS",
       O::AbsentFree,
       {"проба 1 (Hash1 = 7): ячейка 7 занята ключом «abc», дальше: (7 + 1·1 + 2·1²) mod 71 = 10",
        "проба 2: ячейка 10 занята ключом «N», дальше: (7 + 1·2 + 2·2²) mod 71 = 17",
        "проба 3: ячейка 17 свободна: ключа нет"}},
  };
  return cases;
}

// A TRecordingView is used so ExpectAgreesWithCore can see whether ProbeSteps draws. Make runs
// first, so the writes from building the table are already in the log when the snapshot is taken.
TEST(ProbeSteps, EachStepOnHandMadeTables) {
  for (const TCase& c : Cases()) {
    SCOPED_TRACE(c.What);
    TRecordingView view;
    THTable t(view, LinearC1, LinearC2);
    c.Make(t);
    const TProbeSteps steps = ProbeSteps(t, c.Op, Str255::From(c.Key));
    EXPECT_EQ(steps.Outcome, c.Outcome);
    // The whole vector is compared, so a missing or extra step fails just as a wrong word does.
    EXPECT_EQ(StepTexts(steps, kAscii), c.Texts);
    ExpectAgreesWithCore(t, view, c.Op, c.Key);
  }
}

TEST(ProbeSteps, WhatEachStepDoes) {
  TRecordingView view;
  THTable t(view, LinearC1, LinearC2);
  // "abc" sits in slot 7, "N" is marked deleted in slot 8, "aS" sits in slot 9, and slot 10 is
  // free.
  Put(t, {"abc", "N", "aS"});
  ASSERT_TRUE(t.Delete(Str255::From("N")));
  using A = TStepAct;
  const auto acts = [&](TProbeOp op, const char* key) {
    std::vector<A> out;
    for (const TProbeStep& st : ProbeSteps(t, op, Str255::From(key)).Steps) out.push_back(st.Act);
    return out;
  };
  // Find and Delete of "aS" take the same path and differ only in their last act.
  EXPECT_EQ(acts(TProbeOp::Find, "aS"), (std::vector<A>{A::PassFull, A::PassDeleted, A::Found}));
  EXPECT_EQ(acts(TProbeOp::Delete, "aS"), (std::vector<A>{A::PassFull, A::PassDeleted, A::Removed}));
  EXPECT_EQ(acts(TProbeOp::Find, "bv"),
            (std::vector<A>{A::PassFull, A::PassDeleted, A::PassFull, A::EndFree}));
  // The add of "bv" stops at the first deleted slot, 8, without searching on for "bv". The key "F"
  // has home 70, which is free, so it is stored at once.
  EXPECT_EQ(acts(TProbeOp::Add, "bv"), (std::vector<A>{A::PassFull, A::ReuseDeleted}));
  EXPECT_EQ(acts(TProbeOp::Add, "F"), (std::vector<A>{A::StoreFree}));
}

// 71 keys in 71 slots; "abc" is none of them.
void Fill(THTable& t) {
  // Each of the 71 inserts is asserted, so after Fill no slot is free and any further add must
  // fail.
  for (int n = 0; n < TableSize; ++n) ASSERT_TRUE(t.Insert(Rec("key" + std::to_string(n), "i")));
}

std::string KeyAt(const THTable& t, int slot) { return t.Slots[static_cast<std::size_t>(slot)].Key.Text(); }

TEST(ProbeSteps, AFullTablesAddIs71ProbesEachSlotOnce) {
  TRecordingView view;
  THTable t(view, LinearC1, LinearC2);
  Fill(t);
  const TProbeSteps steps = ProbeSteps(t, TProbeOp::Add, Str255::From("abc"));
  // Probe p lands at (7 + p − 1) mod 71. Probe 70 is at 76 mod 71 = 5 and probe 71 at 6, which is
  // why End() is 6 and the texts at indexes 69 and 70 name slots 5 and 6.
  ASSERT_EQ(steps.Steps.size(), 71u);
  EXPECT_EQ(steps.Outcome, TProbeOutcome::TableFull);
  EXPECT_FALSE(steps.Ok());
  EXPECT_EQ(steps.End(), 6);
  EXPECT_EQ(StepText(steps, 0, kAscii), "проба 1 (Hash1 = 7): ячейка 7 занята ключом «" + KeyAt(t, 7) +
                                            "», дальше: (7 + 1·1 + 0·1²) mod 71 = 8");
  EXPECT_EQ(StepText(steps, 69, kAscii), "проба 70: ячейка 5 занята ключом «" + KeyAt(t, 5) +
                                             "», дальше: (7 + 1·70 + 0·70²) mod 71 = 6");
  EXPECT_EQ(StepText(steps, 70, kAscii),
            "проба 71: ячейка 6 занята ключом «" + KeyAt(t, 6) +
                "»; ни свободной, ни удалённой ячейки не нашлось: таблица полна");
  ExpectAgreesWithCore(t, view, TProbeOp::Add, "abc");
}

TEST(ProbeSteps, NoFreeSlotMeansASearchOf71Probes) {
  TRecordingView view;
  THTable t(view, LinearC1, LinearC2);
  Fill(t);
  // Deletes the keys in the even slots 0 to 70 (36 slots), leaving the odd ones full. No free slot
  // remains, so a search for an absent key walks all 71 probes. Slot 6 is even, which makes the
  // last probe a deleted one.
  for (int s = 0; s < TableSize; s += 2) ASSERT_TRUE(t.Delete(t.Slots[static_cast<std::size_t>(s)].Key));
  for (const TProbeOp op : {TProbeOp::Find, TProbeOp::Delete}) {
    const TProbeSteps steps = ProbeSteps(t, op, Str255::From("abc"));
    ASSERT_EQ(steps.Steps.size(), 71u);
    EXPECT_EQ(steps.Outcome, TProbeOutcome::AbsentNoFree);
    EXPECT_FALSE(steps.EndFree());
    EXPECT_EQ(StepText(steps, 70, kAscii),
              "проба 71: ячейка 6 помечена удалённой (ключ «" + KeyAt(t, 6) +
                  "»); ключа нет; свободных ячеек нет, поиск прошёл всю таблицу");
    ExpectAgreesWithCore(t, view, op, "abc");
  }
  // An add takes the first deleted slot on its way.
  const TProbeSteps add = ProbeSteps(t, TProbeOp::Add, Str255::From("abc"));
  EXPECT_EQ(add.Trace(), (TProbeTrace{7, 8}));
  EXPECT_EQ(add.Steps.back().Act, TStepAct::ReuseDeleted);
}

// Random operations on one table, with keys from a few letters so that paths
// grow long and the table fills: before each operation its steps agree with
// what the core then does.
TEST(ProbeSteps, AgreeWithTheCoreThroughRandomOperations) {
  TRecordingView view;
  THTable t(view, LinearC1, LinearC2);
  // The fixed seed makes every run replay the same 3000 operations.
  std::mt19937 rng(16);
  std::set<TProbeOutcome> seen;
  for (int n = 0; n < 3000; ++n) {
    // Keys of one or two characters from 10 letters give at most 110 distinct keys, more than 71
    // slots, so the table can fill and a full table's add can occur.
    std::string key(1 + rng() % 2, ' ');
    for (char& c : key) c = "abcdefghNF"[rng() % 10];
    // About 3 in 5 operations are adds. The rest split evenly between find and delete, and the
    // second rng() is drawn only on that branch.
    const TProbeOp op = rng() % 5 < 3 ? TProbeOp::Add : rng() % 2 ? TProbeOp::Find : TProbeOp::Delete;
    SCOPED_TRACE("operation " + std::to_string(n) + " on " + key);
    // The check runs before the real operation below changes t, so each iteration sees the table
    // left by all the earlier ones.
    ExpectAgreesWithCore(t, view, op, key);
    const TProbeSteps steps = ProbeSteps(t, op, Str255::From(key));
    ASSERT_EQ(StepTexts(steps, kAscii).size(), steps.Steps.size());
    TProbeTrace trace;
    const Str255 k = Str255::From(key);
    const bool ok = op == TProbeOp::Add ? t.Insert(Rec(key, "i"), &trace)
                    : op == TProbeOp::Find ? t.IndexOf(k, &trace) >= 0
                                           : t.Delete(k, &trace);
    ASSERT_EQ(steps.Ok(), ok);
    seen.insert(steps.Outcome);
    // Stops at the first failing operation, since every later one starts from a table the failure
    // already affected.
    if (testing::Test::HasFailure()) return;
  }
  // Six is every TProbeOutcome value met in this file, so each must arise at least once in the
  // 3000 operations.
  EXPECT_EQ(seen.size(), 6u) << "every way an operation ends, a full table's add among them";
}

TEST(ProbeWords, OutcomesInTheStatusBarsWords) {
  using O = TProbeOutcome;
  const std::pair<O, const char*> cases[] = {
      {O::Found, "ключ найден в ячейке 8"},
      {O::Removed, "запись в ячейке 8 помечена удалённой"},
      {O::Stored, "запись помещена в ячейку 8"},
      {O::AbsentFree, "ключа нет: поиск остановила свободная ячейка 8"},
      {O::AbsentNoFree, "ключа нет; свободных ячеек нет, поиск прошёл всю таблицу"},
      {O::TableFull, "ни свободной, ни удалённой ячейки не нашлось: таблица полна"},
  };
  // Every text is asked for with slot 8. Outcomes whose words name no slot leave it out.
  for (const auto& [outcome, text] : cases) EXPECT_EQ(OutcomeText(outcome, 8), text);

  struct {
    TProbeOp Op;
    bool Ok, EndFree;
    O Outcome;
  } const of[] = {
      {TProbeOp::Add, true, false, O::Stored},       {TProbeOp::Add, false, false, O::TableFull},
      {TProbeOp::Find, true, false, O::Found},       {TProbeOp::Find, false, true, O::AbsentFree},
      {TProbeOp::Find, false, false, O::AbsentNoFree}, {TProbeOp::Delete, true, false, O::Removed},
      {TProbeOp::Delete, false, true, O::AbsentFree},  {TProbeOp::Delete, false, false, O::AbsentNoFree},
  };
  // EndFree decides the outcome only for a failed find or delete. A failed add is TableFull
  // whatever it is.
  for (const auto& c : of) EXPECT_EQ(OutcomeOf(c.Op, c.Ok, c.EndFree), c.Outcome);
}

TEST(ProbeWords, KeysQuotedAndCutInCharactersNotBytes) {
  // Sixteen of these make 32 bytes but only 16 characters, which separates a cut by characters
  // from a cut by bytes.
  const std::string ya = "я";  // two bytes in UTF-8
  std::string ya16, ya17, ya15;
  for (int n = 0; n < 15; ++n) ya15 += ya;
  ya16 = ya15 + ya;
  ya17 = ya16 + ya;
  const std::pair<std::string, std::string> cases[] = {
      {"", "«»"},
      {"abc", "«abc»"},
      {std::string(16, 'x'), "«" + std::string(16, 'x') + "»"},
      {std::string(17, 'x'), "«" + std::string(15, 'x') + "…»"},
      {ya16, "«" + ya16 + "»"},
      {ya17, "«" + ya15 + "…»"},
  };
  // Up to 16 characters are quoted whole. From 17 on, the first 15 are kept and "…" is added, for
  // "я" as for ASCII.
  for (const auto& [key, quoted] : cases) EXPECT_EQ(QuotedKey(key), quoted) << key;

  // The windows' converter gives the key's text; the steps quote what it gives.
  TNullView none;
  THTable t(none, LinearC1, LinearC2);
  // 0xFF is no ASCII character. The home is computed rather than written out, so the test holds
  // whatever slot Hash1 gives.
  ASSERT_TRUE(t.Insert(Rec("\xFF", "i")));
  const std::string home = std::to_string(THTable::Hash1(Str255::From("\xFF")));
  // Anything but the stored byte turns into "?", so a step that quoted other bytes than the key's
  // would show.
  const TKeyText cyrillic = [](std::string_view b) {
    return b == "\xFF" ? std::string("я") : std::string("?");
  };
  EXPECT_EQ(StepText(ProbeSteps(t, TProbeOp::Find, Str255::From("\xFF")), 0, cyrillic),
            "проба 1 (Hash1 = " + home + "): ячейка " + home + " занята ключом «я»: ключ найден");
}

TEST(ProbeWords, ArithmeticWithSigns) {
  // The fields are, in order, home, c1, c2, i and the resulting slot, and the slot is printed as
  // given.
  EXPECT_EQ(ArithText({7, 1, 0, 3, 10}), "(7 + 1·3 + 0·3²) mod 71 = 10");
  // A negative coefficient is shown as "−" and its magnitude: 7 − 3 − 18 = −14, and −14 mod 71 =
  // 57.
  EXPECT_EQ(ArithText({7, -1, -2, 3, Probe(7, -1, -2, 3)}), "(7 − 1·3 − 2·3²) mod 71 = 57");
  // INT_MIN is spelled −2147483647 − 1 because the literal 2147483648 is not an int. The expected
  // text shows a magnitude of 2147483648, which int cannot hold.
  EXPECT_EQ(ArithText({0, -2147483647 - 1, 0, 1, 0}), "(0 − 2147483648·1 + 0·1²) mod 71 = 0");
}

}  // namespace probe_steps_test
