/*
 * Turns one table operation into a step-by-step account of its probe walk, and that account into
 * sentences through Tr. ProbeSteps runs the core's own IndexOf, or Insert on a copy, to get the
 * trace of visited slots. It then labels each slot with its state, the key it holds, what the walk
 * did there and the terms that led to the next slot. UniqueAddSteps does the same for
 * InsertUnique, StepsOfCall checks an account against a real call, and StepText and OutcomeText
 * render it.
 */
#include "hash/ProbeSteps.h"

#include <algorithm>

#include "hash/UniqueInsert.h"
#include "text/Lang.h"

// Add either stores or fails as TableFull. A failed Find or Delete is told apart by the last slot
// looked at: a free slot means the walk stopped there, and any other state means it went through
// the table.
TProbeOutcome OutcomeOf(TProbeOp op, bool ok, bool endFree) {
  switch (op) {
    case TProbeOp::Add: return ok ? TProbeOutcome::Stored : TProbeOutcome::TableFull;
    case TProbeOp::Find: if (ok) return TProbeOutcome::Found; break;
    case TProbeOp::Delete: if (ok) return TProbeOutcome::Removed; break;
  }
  return endFree ? TProbeOutcome::AbsentFree : TProbeOutcome::AbsentNoFree;
}

bool TProbeSteps::Ok() const {
  return Outcome == TProbeOutcome::Found || Outcome == TProbeOutcome::Removed ||
         Outcome == TProbeOutcome::Stored;
}

int TProbeSteps::End() const { return Steps.back().Slot; }

bool TProbeSteps::EndFree() const { return Outcome == TProbeOutcome::AbsentFree; }

TProbeTrace TProbeSteps::Trace() const {
  TProbeTrace trace;
  trace.reserve(Steps.size());
  for (const TProbeStep& s : Steps) trace.push_back(s.Slot);
  return trace;
}

namespace {

// The core's trace of the operation and what its call returned.
bool Walk(const TSlotTable& table, TProbeOp op, const Str255& key, TProbeTrace& trace) {
  // Find and Delete both reduce to IndexOf, because their walks are the same and OutcomeOf names
  // what each call would do. Add inserts into a copy, so the table shown is left unchanged.
  if (op != TProbeOp::Add) return table.IndexOf(key, &trace) >= 0;
  TSlotTable copy = table;
  return copy.Insert(THRecord{key, Str255{}}, &trace);
}

TStepAct LastAct(TProbeOutcome outcome, std::uint8_t state) {
  switch (outcome) {
    case TProbeOutcome::Found: return TStepAct::Found;
    case TProbeOutcome::Removed: return TStepAct::Removed;
    // A stored record's last slot was either free or a deleted one being reused, and its state is
    // read from the table as it was before the insert.
    case TProbeOutcome::Stored: return state == ssFree ? TStepAct::StoreFree : TStepAct::ReuseDeleted;
    case TProbeOutcome::AbsentFree: return TStepAct::EndFree;
    case TProbeOutcome::Present: return TStepAct::Present;
    case TProbeOutcome::AbsentNoFree:
    case TProbeOutcome::TableFull: break;
  }
  // With no success, the walk ended on a slot it could only pass.
  return state == ssFull ? TStepAct::PassFull : TStepAct::PassDeleted;
}

}  // namespace

TProbeSteps ProbeSteps(const TSlotTable& table, TProbeOp op, const Str255& key) {
  TProbeSteps steps;
  steps.Op = op;
  steps.Key = key.Text();
  steps.Home = THTable::Hash1(key);
  TProbeTrace trace;
  const bool ok = Walk(table, op, key, trace);
  // A walk looks at 71 slots at most: a trace that goes on to the home slot
  // again after the 71st probe adds no look at a new slot.
  if (trace.size() > static_cast<std::size_t>(TableSize)) trace.resize(TableSize);
  const auto slot = [&](int s) -> const THSlot& { return table.Slots[static_cast<std::size_t>(s)]; };
  // The outcome reads the state of the last traced slot, after the cut, from the unchanged table.
  steps.Outcome = OutcomeOf(op, ok, slot(trace.back()).State == ssFree);

  steps.Steps.reserve(trace.size());
  for (std::size_t k = 0; k < trace.size(); ++k) {
    TProbeStep st;
    st.Probe = static_cast<int>(k) + 1;
    st.Slot = trace[k];
    st.State = slot(st.Slot).State;
    st.Key = slot(st.Slot).Key.Text();
    if (k + 1 < trace.size()) {
      // Every step but the last only passed its slot. Its Next holds the terms leading to the
      // following slot, and that slot is taken from the trace rather than recomputed.
      st.Act = st.State == ssFull ? TStepAct::PassFull : TStepAct::PassDeleted;
      st.Next = TProbeArith{steps.Home, table.C1, table.C2, st.Probe, trace[k + 1]};
    } else {
      // Only the last step carries the result, and it has no Next.
      st.Act = LastAct(steps.Outcome, st.State);
    }
    steps.Steps.push_back(std::move(st));
  }
  return steps;
}

// Tells whether a prepared account matches a real call: the same operation, key and success, and
// the same slots in order, with the call's trace counted up to TableSize as ProbeSteps cuts it.
bool StepsOfCall(const TProbeSteps& steps, TProbeOp op, const Str255& key, const TProbeTrace& trace,
                 bool ok) {
  const std::size_t looked = std::min<std::size_t>(trace.size(), TableSize);
  if (steps.Op != op || steps.Key != key.View() || steps.Ok() != ok || steps.Steps.size() != looked)
    return false;
  for (std::size_t k = 0; k < looked; ++k)
    if (steps.Steps[k].Slot != trace[k]) return false;
  return true;
}

TProbeSteps UniqueAddSteps(const TSlotTable& table, const Str255& key) {
  TProbeSteps steps;
  steps.Op = TProbeOp::Add;
  steps.Key = key.Text();
  steps.Home = THTable::Hash1(key);
  TProbeTrace trace;
  // InsertUnique works on a copy of the slots, so each step reads its slot as it was before the
  // add.
  std::array<THSlot, TableSize> copy = table.Slots;
  const TUniqueAdd add = InsertUnique(copy, table.C1, table.C2, THRecord{key, Str255{}}, &trace);
  steps.Target = add.Slot;
  switch (add.Result) {
    case TUniqueAddResult::Stored: steps.Outcome = TProbeOutcome::Stored; break;
    case TUniqueAddResult::Present: steps.Outcome = TProbeOutcome::Present; break;
    case TUniqueAddResult::Full: steps.Outcome = TProbeOutcome::TableFull; break;
  }
  const auto slot = [&](int s) -> const THSlot& { return table.Slots[static_cast<std::size_t>(s)]; };
  bool kept = false;
  steps.Steps.reserve(trace.size());
  for (std::size_t k = 0; k < trace.size(); ++k) {
    TProbeStep st;
    st.Probe = static_cast<int>(k) + 1;
    st.Slot = trace[k];
    st.State = slot(st.Slot).State;
    st.Key = slot(st.Slot).Key.Text();
    const bool last = k + 1 == trace.size();
    if (st.State == ssFull) {
      // A full slot is the match only on the last step of a Present result. Anywhere else it is
      // passed, including as the last step when the table is full.
      st.Act = last && add.Result == TUniqueAddResult::Present ? TStepAct::Present
                                                               : TStepAct::PassFull;
    } else if (st.State == ssFree) {
      // A free slot ends the walk: the record goes to the deleted slot kept earlier if there is
      // one, otherwise here.
      st.Act = kept ? TStepAct::StoreKept : TStepAct::StoreFree;
    } else {
      // The first one is kept for the record as the walk goes on, whatever
      // comes after.
      st.Act = kept ? TStepAct::PassDeleted : TStepAct::KeepDeleted;
      kept = true;
    }
    // The last step gets no Next, so when it is a pass or a kept deleted slot, StepText ends it
    // with the outcome sentence.
    if (!last) st.Next = TProbeArith{steps.Home, table.C1, table.C2, st.Probe, trace[k + 1]};
    steps.Steps.push_back(std::move(st));
  }
  return steps;
}

std::string PresentText(std::string_view utf8Key, int slot) {
  return Tr("ProbeSteps", "Ключ ") + QuotedKey(utf8Key) + Tr("ProbeSteps", " уже есть в ячейке ") + std::to_string(slot);
}

std::string QuotedKey(std::string_view utf8) {
  constexpr int kLongest = 16;
  // Characters are counted by their first bytes: UTF-8 continuation bytes
  // are 10xxxxxx.
  int chars = 0;
  // cut stays at the full length unless there is a 16th character, in which case it moves to that
  // character's first byte.
  std::size_t cut = utf8.size();
  for (std::size_t b = 0; b < utf8.size(); ++b) {
    if ((static_cast<unsigned char>(utf8[b]) & 0xC0u) == 0x80u) continue;
    if (chars == kLongest - 1) cut = b;
    ++chars;
  }
  // Russian quotes in Russian, English ones in English.
  const char* open = InEnglish() ? "“" : "«";  // same in both languages
  const char* close = InEnglish() ? "”" : "»";  // same in both languages
  // Keys of up to 16 characters are shown whole; a 20-character key shows its first 15 and an
  // ellipsis, 16 in all.
  if (chars <= kLongest) return open + std::string(utf8) + close;
  return open + std::string(utf8.substr(0, cut)) + "…" + close;
}

namespace {

// " + 3" or " − 3": a term of the sum with its sign.
std::string Term(std::int64_t v) {
  return (v < 0 ? " − " : " + ") + std::to_string(v < 0 ? -v : v);
}

}  // namespace

std::string ArithText(const TProbeArith& a) {
  const std::string i = std::to_string(a.I);
  // With H 9, C1 1, C2 3 and I 2, this reads "(9 + 1·2 + 3·2²) mod 71 = " followed by the traced
  // slot, which is printed as given, not computed.
  return "(" + std::to_string(a.H) + Term(a.C1) + "·" + i + Term(a.C2) + "·" + i + "²) mod " +
         std::to_string(TableSize) + " = " + std::to_string(a.Slot);
}

namespace {

// What the slot holds: "ячейка 9 занята ключом «abc»".
std::string SlotWords(const TProbeStep& st, const TKeyText& keyText) {
  const std::string cell = Tr("ProbeSteps", "ячейка ") + std::to_string(st.Slot);
  const std::string key = QuotedKey(keyText(st.Key));
  switch (st.State) {
    case ssFree: return cell + Tr("ProbeSteps", " свободна");
    case ssFull: return cell + Tr("ProbeSteps", " занята ключом ") + key;
    case ssDeleted: return cell + Tr("ProbeSteps", " помечена удалённой (ключ ") + key + ")";
    default:
      // A state outside the three named ones still gets a sentence, showing its number.
      return cell + Tr("ProbeSteps", " в неизвестном состоянии ") + std::to_string(st.State) + Tr("ProbeSteps", " (ключ ") + key + ")";
  }
}

}  // namespace

std::string StepText(const TProbeSteps& steps, std::size_t k, const TKeyText& keyText) {
  const TProbeStep& st = steps.Steps.at(k);
  std::string text = Tr("ProbeSteps", "проба ") + std::to_string(st.Probe);
  // Only the first probe names the home slot that Hash1 gave.
  if (k == 0) text += " (Hash1 = " + std::to_string(steps.Home) + ")";
  text += ": " + SlotWords(st, keyText);
  switch (st.Act) {
    case TStepAct::PassFull:
    case TStepAct::PassDeleted:
    case TStepAct::KeepDeleted: {
      if (st.Act == TStepAct::KeepDeleted) text += Tr("ProbeSteps", ", запомнена для записи");
      // A pass with no Next is the walk's last step, so the outcome sentence ends it, as with a
      // full table or a key missing from a table with no free slot.
      if (!st.Next) return text + "; " + OutcomeText(steps);
      const bool full = st.Act == TStepAct::PassFull;
      return text + (full ? Tr("ProbeSteps", ", дальше: ") : Tr("ProbeSteps", ", поиск идёт дальше: ")) + ArithText(*st.Next);
    }
    case TStepAct::Present: return text + Tr("ProbeSteps", ": ключ уже есть, запись не добавлена");
    case TStepAct::StoreKept:
      return text + Tr("ProbeSteps", ": ключа нет, запись помещена в ячейку ") + std::to_string(steps.Target);
    case TStepAct::EndFree: return text + Tr("ProbeSteps", ": ключа нет");
    case TStepAct::Found: return text + Tr("ProbeSteps", ": ключ найден");
    case TStepAct::Removed: return text + Tr("ProbeSteps", ": запись помечена удалённой");
    case TStepAct::StoreFree:
    // Both of these name the step's own slot, whereas StoreKept names Target, the deleted slot
    // kept earlier.
    case TStepAct::ReuseDeleted: return text + Tr("ProbeSteps", ": запись помещена в ячейку ") + std::to_string(st.Slot);
  }
  return text;
}

std::vector<std::string> StepTexts(const TProbeSteps& steps, const TKeyText& keyText) {
  std::vector<std::string> texts;
  texts.reserve(steps.Steps.size());
  for (std::size_t k = 0; k < steps.Steps.size(); ++k) texts.push_back(StepText(steps, k, keyText));
  return texts;
}

std::string OutcomeText(TProbeOutcome outcome, int end) {
  const std::string n = std::to_string(end);
  switch (outcome) {
    case TProbeOutcome::Found: return Tr("ProbeSteps", "ключ найден в ячейке ") + n;
    case TProbeOutcome::Removed: return Tr("ProbeSteps", "запись в ячейке ") + n + Tr("ProbeSteps", " помечена удалённой");
    case TProbeOutcome::Stored: return Tr("ProbeSteps", "запись помещена в ячейку ") + n;
    case TProbeOutcome::AbsentFree: return Tr("ProbeSteps", "ключа нет: поиск остановила свободная ячейка ") + n;
    // The two cases that end on no particular slot ignore end.
    case TProbeOutcome::AbsentNoFree: return Tr("ProbeSteps", "ключа нет; свободных ячеек нет, поиск прошёл всю таблицу");
    case TProbeOutcome::TableFull: return Tr("ProbeSteps", "ни свободной, ни удалённой ячейки не нашлось: таблица полна");
    case TProbeOutcome::Present: return Tr("ProbeSteps", "ключ уже есть в ячейке ") + n + Tr("ProbeSteps", ": запись не добавлена");
  }
  return {};
}

std::string OutcomeText(const TProbeSteps& steps) {
  // Target is used when it is set, as after UniqueAddSteps; otherwise End() gives the last step's
  // slot, so the steps must not be empty.
  return OutcomeText(steps.Outcome, steps.Target >= 0 ? steps.Target : steps.End());
}
