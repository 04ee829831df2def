// Exercises the program marks: a task to show, the student's answer checked
// against the core, and the right answer with what explains it. Five kinds:
//
//   1 THomeSlotTask    the home slot: the student works out HashN of a key
//   2 TWhereTask       where does it go: the row an add would store a key in
//   3 TProbeCountTask  how many probes: slots a search looks at, and whether
//                      it finds the key
//   4 TGridAfterTask   what does the grid show after a few adds and deletes:
//                      the state and key of one named row
//   5 TCheckedWhereTask where does it go with the check for the key on: the
//                      add that looks for the key first (InsertUnique), of
//                      a key whose search passes a deleted slot
//
// Every task comes from its TTaskId alone (with, for kinds 2 and 3, the
// student's table if the task is set on it): the same seed, level and number
// give the same task on every run, so a teacher hands a group one seed and
// everybody works the same set, task 0, 1, 2 ... of each kind. A window
// keeps one TExerciseScores for the run.
//
// A window's round, for example kind 3 on the student's table:
//
//   TProbeCountTask task = MakeProbeCountTask({seed, number, level}, HTable);
//   // show task.Key; task.Table is a copy of the student's slots: point at
//   // the main grid, or show the copy in a grid of the window's own.
//   const bool right = task.Check({probes, found});
//   scores[TExerciseKind::ProbeCount].Count(right);
//   // say RightText(task, Cp1251ToUtf8), play task.Explain() as the stepper does
//
// No task ever changes the table it is given: it works on copies. Texts are
// UTF-8; keys are Windows-1251 bytes, turned into text by a TKeyText.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "hash/HashSteps.h"
#include "hash/ProbeSteps.h"
#include "hash/UHash.h"
#include "quality/Quality.h"

enum class TExerciseKind : std::uint8_t {
  HomeSlot = 1,
  WhereInsert = 2,
  ProbeCount = 3,
  GridAfter = 4,
  CheckedWhere = 5,
};
constexpr int ExerciseKinds = 5;

// Basic: Hash1, prepared tables of about a dozen records, four operations.
// Harder: Hash2 or Hash3, fuller tables, half of them with a cluster across
// the wrap from 70 to 0, six operations.
enum class TLevel : std::uint8_t { Basic = 1, Harder = 2 };

// Which task of a set.
struct TTaskId {
  std::uint32_t Seed = 0;  // the set: one per group, or ClockSeed() for a run of one's own
  int Number = 0;          // 0, 1, 2 ... within the set
  TLevel Level = TLevel::Basic;
};

// An exercise's table: a slot table (linear unless told otherwise), a
// prepared one or a copy of the student's taken when the task was made.
struct TLabTable : TSlotTable {
  TLabTable() = default;
  TLabTable(const TSlotTable& table) : TSlotTable(table) {}  // a copy of its slots and coefficients

  static TLabTable Of(const TSlotTable& table) { return TLabTable(table); }
  // Shows it: the slots and coefficients into `table` (a window's own, over
  // its grid), then Display.
  void CopyTo(THTable& table) const;
};

// Uniform in 0..n-1 (n > 0) from the generator's raw words, by rejection.
// Unlike std::uniform_int_distribution this is the same on every standard
// library, so a set of tasks is the same wherever the program was built.
int DrawBelow(TRandom& rng, int n);

// A short random key as the exercises use: 3 to 6 small letters, Latin or
// Cyrillic (Windows-1251 0xE0..0xFF and ё 0xB8).
std::string LetterKey(TRandom& rng);

// A full slot of `slots` that another live record's search passes, drawn at
// random, else any full one; none when no slot is full and out of `kept`.
// The record whose search passed it joins `kept` and is never picked
// itself, so that a search past a deleted slot stays to be asked about.
// `find` gives a key's search steps under the table's probe rule. Prepared
// tables and sequences of every kind draw their deletes here.
std::optional<int> SlotToDelete(TRandom& rng, const std::array<THSlot, TableSize>& slots,
                                const std::function<TProbeSteps(const Str255& key)>& find, std::set<int>& kept);

// ---------------------------------------------------------------------------
// 1. The home slot

struct THomeSlotAnswer {
  int Slot = -1;
};

struct THomeSlotTask {
  std::string Key;   // Windows-1251 bytes
  int Function = 1;  // 1, 2 or 3: which of Hash1..Hash3 is asked for

  THomeSlotAnswer Right() const;
  bool Check(const THomeSlotAnswer& answer) const;
  // The calculator's table for the key: Explain().Sums[k][Function - 1].
  THashSteps Explain() const;
};

THomeSlotTask MakeHomeSlotTask(const TTaskId& id);

// ---------------------------------------------------------------------------
// 2. Where does it go?

struct TWhereAnswer {
  int Row = -1;  // -1: nowhere, the table is full
};

struct TWhereTask {
  TLabTable Table;
  bool StudentsTable = false;  // Table is a copy of the student's, not prepared
  std::string Key;             // never in Table: the add is of a new key

  TWhereAnswer Right() const;
  bool Check(const TWhereAnswer& answer) const;
  TProbeSteps Explain() const;  // the add's steps on Table
};

// On the student's table when `students` is given (only read; the task keeps
// a copy, so make the task again when that table changes), else on a
// prepared one with collisions and deleted slots. Numbers 0, 1, 2 ... take
// turns: a key whose home slot is full, one whose add reuses a deleted slot,
// any key; a table that cannot give the one asked for gets another. On a
// full table the right row is -1.
TWhereTask MakeWhereTask(const TTaskId& id, const TSlotTable* students = nullptr);

// ---------------------------------------------------------------------------
// 3. How many probes?

struct TProbeCountAnswer {
  int Probes = 0;
  bool Found = false;
};

struct TProbeCountTask {
  TLabTable Table;
  bool StudentsTable = false;
  std::string Key;

  TProbeCountAnswer Right() const;
  bool Check(const TProbeCountAnswer& answer) const;  // both parts right
  TProbeSteps Explain() const;  // the find's steps on Table
};

// Numbers take turns: a present key whose search passes a deleted slot, an
// absent key whose search passes one, a present key after collisions, an
// absent key through full slots; what a table cannot give falls back to a
// present key, then an absent one. Paths keep to 12 probes where the table
// has such paths (kind 2 as well).
TProbeCountTask MakeProbeCountTask(const TTaskId& id, const TSlotTable* students = nullptr);

// ---------------------------------------------------------------------------
// 4. What does the grid show after ...?

struct TGridOp {
  TProbeOp Op = TProbeOp::Add;  // Add or Delete (a Find changes nothing)
  std::string Key;
};

struct TRowAnswer {
  std::uint8_t State = ssFree;  // ssFree, ssFull or ssDeleted
  std::string Key;              // not compared for a free row
};

struct TGridAfterExplanation {
  // One per operation: its steps on the table as it was just before it, and
  // the table just after it.
  std::vector<TProbeSteps> Steps;
  std::vector<TLabTable> After;
};

struct TGridAfterTask {
  TLabTable Table;  // before the operations; prepared, a few records
  std::vector<TGridOp> Ops;
  int Row = 0;  // the row asked about

  // The keys to offer: those in Table's used slots and in Ops, each once, in
  // order of first appearance.
  std::vector<std::string> KeyChoices() const;
  // The slots the task is about: used at the start or on some operation's
  // path, ascending. A window scrolls these into view.
  std::vector<int> RowsInPlay() const;

  TRowAnswer Right() const;
  bool Check(const TRowAnswer& answer) const;
  TGridAfterExplanation Explain() const;
};

TGridAfterTask MakeGridAfterTask(const TTaskId& id);

// ---------------------------------------------------------------------------
// 5. Where does it go with the check on?

struct TCheckedWhereAnswer {
  bool Present = false;  // the key is in the table already: nothing is stored
  int Row = -1;          // where the record goes, or where the key is; -1: no room
  friend bool operator==(const TCheckedWhereAnswer&, const TCheckedWhereAnswer&) = default;
};

struct TCheckedWhereTask {
  TLabTable Table;  // prepared, with deleted slots
  std::string Key;  // its search passes a deleted slot; in Table or not

  TCheckedWhereAnswer Right() const;
  bool Check(const TCheckedWhereAnswer& answer) const;  // both parts right
  TProbeSteps Explain() const;  // UniqueAddSteps on Table
};

// Numbers take turns: a key in the table whose search passes a deleted slot
// (the table's own add would store it a second time there), and a new key
// whose search passes one (the record goes into the first deleted slot, not
// where the free slot ends the search). A table without such a key gives
// one that collides, then any.
TCheckedWhereTask MakeCheckedWhereTask(const TTaskId& id);

// ---------------------------------------------------------------------------
// Words (UTF-8)

// "Hash1(«abc») = 7: сумма 78, 78 mod 71 = 7"
std::string RightText(const THomeSlotTask& task, const TKeyText& keyText);
// "запись встанет в ячейку 10 (3 пробы)", "места нет: таблица полна (71 проба)"
std::string RightText(const TWhereTask& task);
// "3 пробы, ключ найден в ячейке 9", "2 пробы, ключа нет"
std::string RightText(const TProbeCountTask& task);
// "ключ уже есть в ячейке 9: запись не добавлена (3 пробы)", "запись
// встанет в ячейку 8 (4 пробы)", "места нет: таблица полна (71 проба)"
std::string RightText(const TCheckedWhereTask& task);
// "ячейка 9: deleted, ключ «abc»", "ячейка 9: free"; the state in the
// grid's own word.
std::string RightText(const TGridAfterTask& task, const TKeyText& keyText);
// "добавить «abc»", "удалить «abc»", "найти «abc»"
std::string OpText(const TGridOp& op, const TKeyText& keyText);

// ---------------------------------------------------------------------------
// Scores

struct TExerciseScore {
  int Right = 0;
  int Tried = 0;
  void Count(bool right);
};

// "верно 3 из 5"
std::string ScoreText(const TExerciseScore& score);

// One score a kind, kept by the window for the run.
class TExerciseScores {
 public:
  TExerciseScore& operator[](TExerciseKind kind) { return scores_.at(Index(kind)); }
  const TExerciseScore& operator[](TExerciseKind kind) const { return scores_.at(Index(kind)); }

 private:
  static std::size_t Index(TExerciseKind kind) { return static_cast<std::size_t>(kind) - 1; }
  std::array<TExerciseScore, ExerciseKinds> scores_{};
};
