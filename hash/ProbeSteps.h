// One table operation told probe by probe: the slot it looks at, what lies
// there, what the operation does about it and how it reaches the next slot,
// with the words for each step. The stepper of the main window, the
// calculator's paths and the exercises' explanations all take their steps
// and words from here.
//
// The steps are made from the core's own trace and never change the table:
// ask for them before doing the operation, since an add or a delete changes
// the slots the steps describe. For example, the main window's add:
//
//   const TProbeSteps steps = ProbeSteps(*HTable, TProbeOp::Add, r.Key);
//   HTable->Insert(r, &trace);          // done at once, as always
//   for (std::size_t k = 0; k < steps.Steps.size(); ++k)   // played one by one
//     show(steps.Steps[k].Slot, StepText(steps, k, Cp1251ToUtf8));
//
// Plain standard C++. Words are UTF-8; key bytes (Windows-1251) are turned
// into UTF-8 by the caller's TKeyText, since the core has no text converter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hash/UHash.h"

// The three operations that walk a probe path.
enum class TProbeOp { Add, Find, Delete };

// What the operation does at one slot.
enum class TStepAct : std::uint8_t {
  PassFull,      // another key's full slot: the walk goes on
  PassDeleted,   // a deleted slot, or one whose state byte is no state: a search goes on
  EndFree,       // a free slot: a search stops, the key is not in the table
  Found,         // the key: a find stops here
  Removed,       // the key: a delete stops here and marks the slot deleted
  StoreFree,     // an add stores the record in this free slot
  ReuseDeleted,  // an add stores the record in this deleted (or unknown-state) slot
  // The add that checks for the key first (UniqueInsert.h):
  KeepDeleted,   // the path's first deleted slot: kept for the record, the search goes on
  Present,       // the key: it is in the table already, nothing is stored
  StoreKept,     // a free slot ends the search: the record goes into the kept slot
};

// How the whole operation ends.
enum class TProbeOutcome : std::uint8_t {
  Found,         // find: the key is in the last slot
  Removed,       // delete: the last slot's record is now marked deleted
  Stored,        // add: the record went into the last slot
  AbsentFree,    // find or delete: a free slot ended the search
  AbsentNoFree,  // find or delete: 71 slots looked at, none free, none the key
  TableFull,     // add: 71 slots looked at, all full
  Present,       // add with the check: the key is in the table already (in Target)
};

// The outcome of an operation from what the core returned, as the status
// bar's texts take it: `endFree` whether the last slot looked at was free
// when the search stopped there.
TProbeOutcome OutcomeOf(TProbeOp op, bool ok, bool endFree);

// The step from one probe to the next: the next probe looks at
// (H + C1·I + C2·I²) mod 71 = Slot, with the remainder taken non-negative.
struct TProbeArith {
  int H = 0;  // the home slot, Hash1 of the key
  std::int32_t C1 = 0;
  std::int32_t C2 = 0;
  int I = 0;  // the number of the step, from 1
  int Slot = 0;
};

struct TProbeStep {
  int Probe = 0;  // 1 for the home slot
  int Slot = 0;
  std::uint8_t State = ssFree;  // the slot's state byte before the operation
  std::string Key;              // the slot's key bytes before the operation
  TStepAct Act = TStepAct::PassFull;
  // How the next probe's slot is found; none at the last step.
  std::optional<TProbeArith> Next;
};

struct TProbeSteps {
  TProbeOp Op = TProbeOp::Find;
  std::string Key;  // the operation's key bytes
  int Home = 0;     // Hash1 of the key
  // Never empty; at most 71 steps, and the linear step names each slot at
  // most once: a full table's walk back to its home slot is no new probe.
  std::vector<TProbeStep> Steps;
  TProbeOutcome Outcome = TProbeOutcome::AbsentFree;
  // An add with the check: the slot the record went into or the key is in,
  // which need not be the last one looked at; -1 for the other operations.
  int Target = -1;

  bool Ok() const;       // found, removed or stored: what the core's call returned
  int End() const;       // the last slot looked at
  bool EndFree() const;  // a free slot ended a search: the status bar's `endFree`
  TProbeTrace Trace() const;  // the slots in order
};

// The steps an add, find or delete of `key` makes on `table` as it is now.
// The table is left as it was: an add is tried on a copy of its slots.
TProbeSteps ProbeSteps(const TSlotTable& table, TProbeOp op, const Str255& key);

// Whether steps taken before a table call are the steps of the call that
// followed: the same operation and key, the same result, and the same slots
// as the call's trace (a trace that goes on to the home slot once more after
// the 71st probe counts as its first 71).
bool StepsOfCall(const TProbeSteps& steps, TProbeOp op, const Str255& key, const TProbeTrace& trace,
                 bool ok);

// The steps of the add that checks for the key first (InsertUnique) of
// `key` on `table` as it is now, with Op Add; the table is left as it was.
// Its words:
//   "проба 2: ячейка 8 помечена удалённой (ключ «xy»), запомнена для записи, поиск идёт дальше: …"
//   "проба 4: ячейка 10 занята ключом «abc»: ключ уже есть, запись не добавлена"
//   "проба 4: ячейка 10 свободна: ключа нет, запись помещена в ячейку 8"
TProbeSteps UniqueAddSteps(const TSlotTable& table, const Str255& key);

// The message of an add with the check that found its key: "Ключ «abc»
// уже есть в ячейке 8", the key quoted as QuotedKey does. UTF-8.
std::string PresentText(std::string_view utf8Key, int slot);

// The UTF-8 text of a key's Windows-1251 bytes. The windows pass
// Cp1251ToUtf8; code with ASCII keys only may pass an identity.
using TKeyText = std::function<std::string(std::string_view cp1251)>;

// A key quoted in a short message: «…», cut after 15 characters with "…"
// when it is longer than 16. UTF-8 in and out.
std::string QuotedKey(std::string_view utf8);

// "(7 + 1·3 + 0·3²) mod 71 = 10"; negative coefficients with a minus sign.
std::string ArithText(const TProbeArith& a);

// The words of step k, for example
//   "проба 1 (Hash1 = 7): ячейка 7 занята ключом «abc», дальше: (7 + 1·1 + 0·1²) mod 71 = 8"
//   "проба 2: ячейка 8 помечена удалённой (ключ «xy»), поиск идёт дальше: (7 + 1·2 + 0·2²) mod 71 = 9"
//   "проба 3: ячейка 9 свободна: ключа нет"
//   "проба 3: ячейка 9 свободна: запись помещена в ячейку 9"
// and at the last step of a walk that ran out of slots the outcome's words.
std::string StepText(const TProbeSteps& steps, std::size_t k, const TKeyText& keyText);
std::vector<std::string> StepTexts(const TProbeSteps& steps, const TKeyText& keyText);

// How an operation ended, in the words of the status bar's full message,
// from a small letter and without a full stop: "ключ найден в ячейке 8",
// "запись помещена в ячейку 10", "ключа нет: поиск остановила свободная
// ячейка 10" ... `end` is the last slot looked at, or the Target of an add
// with the check.
std::string OutcomeText(TProbeOutcome outcome, int end);
std::string OutcomeText(const TProbeSteps& steps);
