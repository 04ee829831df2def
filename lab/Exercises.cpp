#include "lab/Exercises.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "text/Lang.h"
#include "text/RussianWords.h"

int DrawBelow(TRandom& rng, int n) {
  const auto range = static_cast<std::uint32_t>(n);
  const std::uint32_t limit = 0xFFFFFFFFu / range * range;
  for (;;) {
    const auto r = static_cast<std::uint32_t>(rng());
    if (r < limit) return static_cast<int>(r % range);
  }
}

namespace {

int Below(TRandom& rng, int n) { return DrawBelow(rng, n); }

// Each task its own generator: task 7 is the same whether or not tasks 0..6
// were made, and kinds and levels do not share draws. std::seed_seq's mixing
// is fixed by the standard.
TRandom TaskRandom(const TTaskId& id, TExerciseKind kind) {
  std::seed_seq seq{id.Seed, static_cast<std::uint32_t>(kind), static_cast<std::uint32_t>(id.Level),
                    static_cast<std::uint32_t>(id.Number)};
  return TRandom(seq);
}

int Turn(const TTaskId& id, int turns) { return (id.Number % turns + turns) % turns; }

bool Used(const THSlot& s) { return s.State != ssFree; }

// Whether some used slot, live or deleted, holds these key bytes. New keys
// keep apart from both, so that no task hinges on a name seen twice.
bool KeyUsed(const TSlotTable& t, std::string_view key) {
  return std::any_of(t.Slots.begin(), t.Slots.end(),
                     [&](const THSlot& s) { return Used(s) && s.Key.View() == key; });
}

constexpr int kMaxDraws = 100000;

// Any key in no used slot of t.
std::string NewKey(TRandom& rng, const TSlotTable& t) {
  std::string key = LetterKey(rng);
  while (KeyUsed(t, key)) key = LetterKey(rng);
  return key;
}

// A new key whose home slot is `home`; after very many draws, any new key.
std::string KeyHomedAt(TRandom& rng, const TSlotTable& t, int home) {
  for (int draw = 0; draw < kMaxDraws; ++draw) {
    std::string key = LetterKey(rng);
    if (!KeyUsed(t, key) && THTable::Hash1(Str255::From(key)) == home) return key;
  }
  return NewKey(rng, t);
}

using TFits = std::function<bool(const TProbeSteps&)>;

// A new key whose operation `op` on t passes `fits`; none when no home slot
// fits. A new key's walk depends on its home slot alone, so each home is
// judged once.
std::optional<std::string> DrawNewKey(TRandom& rng, const TSlotTable& t, TProbeOp op, const TFits& fits) {
  std::array<int, TableSize> verdict;
  verdict.fill(-1);
  int judged = 0;
  for (int draw = 0; draw < kMaxDraws && judged < TableSize; ++draw) {
    std::string key = LetterKey(rng);
    if (KeyUsed(t, key)) continue;
    const Str255 k = Str255::From(key);
    int& v = verdict[THTable::Hash1(k)];
    if (v < 0) {
      v = fits(ProbeSteps(t, op, k)) ? 1 : 0;
      ++judged;
    }
    if (v == 1) return key;
  }
  return std::nullopt;
}

// The key of a full slot whose search ends there and passes `fits`, picked at
// random; none when no slot's does.
std::optional<std::string> PickPresentKey(TRandom& rng, const TSlotTable& t, const TFits& fits) {
  std::vector<std::string> keys;
  for (int s = 0; s < TableSize; ++s) {
    const THSlot& slot = t.Slots[static_cast<std::size_t>(s)];
    if (slot.State != ssFull) continue;
    const TProbeSteps steps = ProbeSteps(t, TProbeOp::Find, slot.Key);
    if (steps.End() == s && fits(steps)) keys.push_back(slot.Key.Text());
  }
  if (keys.empty()) return std::nullopt;
  return keys[static_cast<std::size_t>(Below(rng, static_cast<int>(keys.size())))];
}

bool PassesDeleted(const TProbeSteps& s) {
  return std::any_of(s.Steps.begin(), s.Steps.end(),
                     [](const TProbeStep& st) { return st.Act == TStepAct::PassDeleted; });
}
bool Collides(const TProbeSteps& s) { return s.Steps.size() > 1; }
bool ReusesDeleted(const TProbeSteps& s) { return s.Steps.back().Act == TStepAct::ReuseDeleted; }
bool Anything(const TProbeSteps&) { return true; }

// Longer paths are a chore to follow by hand: tasks keep to shorter ones
// where the table has them.
constexpr std::size_t kHandPath = 12;

TFits Short(TFits fits) {
  return [fits = std::move(fits)](const TProbeSteps& s) { return s.Steps.size() <= kHandPath && fits(s); };
}

// One way of choosing a task's key; none when the table offers no such key.
using TPick = std::function<std::optional<std::string>()>;

// The key of the first way that gives one, else any new key.
std::string FirstKey(std::initializer_list<TPick> picks, TRandom& rng, const TSlotTable& t) {
  for (const TPick& pick : picks)
    if (std::optional<std::string> key = pick()) return *key;
  return NewKey(rng, t);
}

// A home slot at random; at the harder level, half the time one of the last
// three, so that the walk wraps from 70 to 0.
int FocusHome(TRandom& rng, bool harder) {
  if (harder && Below(rng, 2) == 0) return TableSize - 3 + Below(rng, 3);
  return Below(rng, TableSize);
}

THRecord Record(const std::string& key, int n) {
  return THRecord{Str255::From(key), Str255::From(std::to_string(n))};
}

// Deletes on a linear table of an exercise's own.
std::optional<int> SlotToDelete(TRandom& rng, const TSlotTable& t, std::set<int>& kept) {
  return ::SlotToDelete(
      rng, t.Slots, [&t](const Str255& key) { return ProbeSteps(t, TProbeOp::Find, key); }, kept);
}

// Clusters of records around a few home slots, some of them deleted.
TLabTable PreparedTable(TRandom& rng, TLevel level) {
  const bool harder = level == TLevel::Harder;
  TLabTable t;
  int n = 0;
  const int clusters = harder ? 4 : 3;
  for (int c = 0; c < clusters; ++c) {
    const int home = c == 0 ? FocusHome(rng, harder) : Below(rng, TableSize);
    const int records = (harder ? 4 : 3) + Below(rng, 3);
    for (int r = 0; r < records; ++r)
      t.Insert(Record(KeyHomedAt(rng, t, (home + Below(rng, 2)) % TableSize), ++n));
  }
  std::set<int> kept;
  for (int d = harder ? 4 : 2; d > 0; --d) {
    const std::optional<int> s = SlotToDelete(rng, t, kept);
    if (s) t.Delete(t.Slots[static_cast<std::size_t>(*s)].Key);
  }
  return t;
}

TLabTable TaskTable(TRandom& rng, const TTaskId& id, const TSlotTable* students) {
  return students ? TLabTable::Of(*students) : PreparedTable(rng, id.Level);
}

// Does one operation of an exercise's sequence on t.
void Apply(TSlotTable& t, const TGridOp& op, int n) {
  switch (op.Op) {
    case TProbeOp::Add: t.Insert(Record(op.Key, n)); break;
    case TProbeOp::Delete: t.Delete(Str255::From(op.Key)); break;
    case TProbeOp::Find: break;
  }
}

}  // namespace

void TLabTable::CopyTo(THTable& table) const {
  static_cast<TSlotTable&>(table) = *this;
  table.Display();
}

std::string LetterKey(TRandom& rng) {
  // а..е, ё, ж..я in Windows-1251.
  static const std::string cyrillic = [] {
    std::string s;
    for (int c = 0xE0; c <= 0xFF; ++c) {
      s += static_cast<char>(c);
      if (c == 0xE5) s += static_cast<char>(0xB8);
    }
    return s;
  }();
  const int length = 3 + Below(rng, 4);
  const bool latin = Below(rng, 2) == 0;
  std::string key;
  for (int k = 0; k < length; ++k)
    key += latin ? static_cast<char>('a' + Below(rng, 26))
                 : cyrillic[static_cast<std::size_t>(Below(rng, static_cast<int>(cyrillic.size())))];
  return key;
}

std::optional<int> SlotToDelete(TRandom& rng, const std::array<THSlot, TableSize>& slots,
                                const std::function<TProbeSteps(const Str255& key)>& find, std::set<int>& kept) {
  std::map<int, int> passedBy;  // slot -> the slot of a record whose search passes it
  std::vector<int> any;
  for (int s = 0; s < TableSize; ++s) {
    const THSlot& slot = slots[static_cast<std::size_t>(s)];
    if (slot.State != ssFull || kept.count(s)) continue;
    any.push_back(s);
    const TProbeSteps steps = find(slot.Key);
    if (steps.End() != s) continue;
    for (std::size_t k = 0; k + 1 < steps.Steps.size(); ++k)
      if (steps.Steps[k].State == ssFull && !kept.count(steps.Steps[k].Slot))
        passedBy.emplace(steps.Steps[k].Slot, s);
  }
  const auto pick = [&](const std::vector<int>& from) {
    return from[static_cast<std::size_t>(DrawBelow(rng, static_cast<int>(from.size())))];
  };
  if (!passedBy.empty()) {
    std::vector<int> passed;
    for (const auto& [slot, by] : passedBy) passed.push_back(slot);
    const int s = pick(passed);
    kept.insert(passedBy[s]);
    return s;
  }
  if (any.empty()) return std::nullopt;
  return pick(any);
}


// ---------------------------------------------------------------------------
// 1. The home slot

THomeSlotAnswer THomeSlotTask::Right() const {
  return {Explain().Result.at(static_cast<std::size_t>(Function - 1))};
}

bool THomeSlotTask::Check(const THomeSlotAnswer& answer) const { return answer.Slot == Right().Slot; }

THashSteps THomeSlotTask::Explain() const { return HashSteps(Key); }

THomeSlotTask MakeHomeSlotTask(const TTaskId& id) {
  TRandom rng = TaskRandom(id, TExerciseKind::HomeSlot);
  THomeSlotTask task;
  task.Key = LetterKey(rng);
  task.Function = id.Level == TLevel::Harder ? 2 + Below(rng, 2) : 1;
  return task;
}

// ---------------------------------------------------------------------------
// 2. Where does it go?

TWhereAnswer TWhereTask::Right() const {
  const TProbeSteps steps = Explain();
  return {steps.Ok() ? steps.End() : -1};
}

bool TWhereTask::Check(const TWhereAnswer& answer) const { return answer.Row == Right().Row; }

TProbeSteps TWhereTask::Explain() const { return ProbeSteps(Table, TProbeOp::Add, Str255::From(Key)); }

TWhereTask MakeWhereTask(const TTaskId& id, const TSlotTable* students) {
  TRandom rng = TaskRandom(id, TExerciseKind::WhereInsert);
  TWhereTask task;
  task.StudentsTable = students != nullptr;
  task.Table = TaskTable(rng, id, students);
  const TFits turns[] = {Collides, ReusesDeleted, Anything};
  const TFits& fits = turns[Turn(id, 3)];
  const TLabTable& t = task.Table;
  const auto draw = [&](TFits f) -> TPick {
    return [&, f] { return DrawNewKey(rng, t, TProbeOp::Add, f); };
  };
  task.Key = FirstKey({draw(Short(fits)), draw(fits)}, rng, t);
  return task;
}

// ---------------------------------------------------------------------------
// 3. How many probes?

TProbeCountAnswer TProbeCountTask::Right() const {
  const TProbeSteps steps = Explain();
  return {static_cast<int>(steps.Steps.size()), steps.Outcome == TProbeOutcome::Found};
}

bool TProbeCountTask::Check(const TProbeCountAnswer& answer) const {
  const TProbeCountAnswer right = Right();
  return answer.Probes == right.Probes && answer.Found == right.Found;
}

TProbeSteps TProbeCountTask::Explain() const { return ProbeSteps(Table, TProbeOp::Find, Str255::From(Key)); }

TProbeCountTask MakeProbeCountTask(const TTaskId& id, const TSlotTable* students) {
  TRandom rng = TaskRandom(id, TExerciseKind::ProbeCount);
  TProbeCountTask task;
  task.StudentsTable = students != nullptr;
  task.Table = TaskTable(rng, id, students);
  const TLabTable& t = task.Table;
  struct TTurn {
    bool Present;
    TFits Fits;
  };
  const TTurn turns[] = {{true, PassesDeleted}, {false, PassesDeleted}, {true, Collides}, {false, Collides}};
  const TTurn& turn = turns[Turn(id, 4)];
  const auto draw = [&](TFits f) -> TPick {
    return [&, f] { return DrawNewKey(rng, t, TProbeOp::Find, f); };
  };
  const auto pick = [&](TFits f) -> TPick { return [&, f] { return PickPresentKey(rng, t, f); }; };
  const auto way = [&](TFits f) { return turn.Present ? pick(std::move(f)) : draw(std::move(f)); };
  task.Key = FirstKey({way(Short(turn.Fits)), way(turn.Fits), pick(Short(Anything)), pick(Anything),
                       draw(Short(Anything))},
                      rng, t);
  return task;
}

// ---------------------------------------------------------------------------
// 4. What does the grid show after ...?

std::vector<std::string> TGridAfterTask::KeyChoices() const {
  std::vector<std::string> keys;
  const auto offer = [&](const std::string& k) {
    if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
  };
  for (const THSlot& s : Table.Slots)
    if (Used(s)) offer(s.Key.Text());
  for (const TGridOp& op : Ops) offer(op.Key);
  return keys;
}

std::vector<int> TGridAfterTask::RowsInPlay() const {
  std::set<int> rows;
  for (int s = 0; s < TableSize; ++s)
    if (Used(Table.Slots[static_cast<std::size_t>(s)])) rows.insert(s);
  for (const TProbeSteps& steps : Explain().Steps)
    for (const TProbeStep& st : steps.Steps) rows.insert(st.Slot);
  return {rows.begin(), rows.end()};
}

TGridAfterExplanation TGridAfterTask::Explain() const {
  TGridAfterExplanation ex;
  TLabTable t = Table;
  int n = 0;
  for (const THSlot& s : Table.Slots) n += Used(s) ? 1 : 0;
  for (const TGridOp& op : Ops) {
    ex.Steps.push_back(ProbeSteps(t, op.Op, Str255::From(op.Key)));
    Apply(t, op, ++n);
    ex.After.push_back(t);
  }
  return ex;
}

TRowAnswer TGridAfterTask::Right() const {
  const TGridAfterExplanation ex = Explain();
  const TLabTable& last = ex.After.empty() ? Table : ex.After.back();
  const THSlot& s = last.Slots.at(static_cast<std::size_t>(Row));
  return {s.State, s.State == ssFree ? std::string() : s.Key.Text()};
}

bool TGridAfterTask::Check(const TRowAnswer& answer) const {
  const TRowAnswer right = Right();
  return answer.State == right.State && (right.State == ssFree || answer.Key == right.Key);
}

namespace {

struct TSequence {
  int Home;     // each new key's home slot is this one or the next
  bool Harder;  // six operations, and now and then a delete of an absent key
  int Records;  // records so far: the infos are numbered
};

// The operations of a sequence, done on t as they are made; gives the slots
// their paths touch.
std::set<int> FillOps(TRandom& rng, TSlotTable& t, TGridAfterTask& task, TSequence seq, std::set<int>& kept) {
  using enum TProbeOp;
  static const std::vector<TProbeOp> basic{Add, Add, Delete, Add};
  static const std::vector<TProbeOp> longer{Add, Delete, Add, Add, Delete, Add};
  std::set<int> touched;
  for (const TProbeOp op : seq.Harder ? longer : basic) {
    TGridOp g{op, {}};
    const std::optional<int> live = op == Delete ? SlotToDelete(rng, t, kept) : std::nullopt;
    // Now and then a delete of a key that is not there: it changes nothing.
    if (live && !(seq.Harder && Below(rng, 3) == 0))
      g.Key = t.Slots[static_cast<std::size_t>(*live)].Key.Text();
    else
      g.Key = KeyHomedAt(rng, t, (seq.Home + Below(rng, 2)) % TableSize);
    for (const int s : ProbeSteps(t, op, Str255::From(g.Key)).Trace()) touched.insert(s);
    Apply(t, g, ++seq.Records);
    task.Ops.push_back(g);
  }
  return touched;
}

}  // namespace

TGridAfterTask MakeGridAfterTask(const TTaskId& id) {
  TRandom rng = TaskRandom(id, TExerciseKind::GridAfter);
  const bool harder = id.Level == TLevel::Harder;
  const int home = FocusHome(rng, harder);
  TLabTable t;
  int n = 0;
  for (int r = harder ? 3 : 2; r > 0; --r)
    t.Insert(Record(KeyHomedAt(rng, t, (home + Below(rng, 2)) % TableSize), ++n));
  std::set<int> kept;
  if (harder) {
    const std::optional<int> s = SlotToDelete(rng, t, kept);
    if (s) t.Delete(t.Slots[static_cast<std::size_t>(*s)].Key);
  }
  TGridAfterTask task;
  task.Table = t;
  const std::set<int> touched = FillOps(rng, t, task, {home, harder, n}, kept);
  const std::vector<int> rows(touched.begin(), touched.end());
  task.Row = rows[static_cast<std::size_t>(Below(rng, static_cast<int>(rows.size())))];
  return task;
}

// ---------------------------------------------------------------------------
// 5. Where does it go with the check on?

TCheckedWhereAnswer TCheckedWhereTask::Right() const {
  const TProbeSteps steps = Explain();
  return {steps.Outcome == TProbeOutcome::Present, steps.Target};
}

bool TCheckedWhereTask::Check(const TCheckedWhereAnswer& answer) const { return answer == Right(); }

TProbeSteps TCheckedWhereTask::Explain() const { return UniqueAddSteps(Table, Str255::From(Key)); }

TCheckedWhereTask MakeCheckedWhereTask(const TTaskId& id) {
  TRandom rng = TaskRandom(id, TExerciseKind::CheckedWhere);
  TCheckedWhereTask task;
  task.Table = PreparedTable(rng, id.Level);
  const TLabTable& t = task.Table;
  // A search's path is the check's: both walk past deleted slots.
  const auto draw = [&](TFits f) -> TPick { return [&, f] { return DrawNewKey(rng, t, TProbeOp::Find, f); }; };
  const auto pick = [&](TFits f) -> TPick { return [&, f] { return PickPresentKey(rng, t, f); }; };
  if (Turn(id, 2) == 0)
    task.Key = FirstKey({pick(Short(PassesDeleted)), pick(PassesDeleted), draw(Short(PassesDeleted)),
                         pick(Short(Collides)), pick(Anything)},
                        rng, t);
  else
    task.Key = FirstKey({draw(Short(PassesDeleted)), draw(PassesDeleted), pick(Short(PassesDeleted)),
                         draw(Short(Collides)), draw(Anything)},
                        rng, t);
  return task;
}

// ---------------------------------------------------------------------------
// Words

std::string RightText(const THomeSlotTask& task, const TKeyText& keyText) {
  const THashSteps st = task.Explain();
  const auto f = static_cast<std::size_t>(task.Function - 1);
  const std::string sum = std::to_string(st.Sum.at(f));
  return "Hash" + std::to_string(task.Function) + "(" + QuotedKey(keyText(task.Key)) + ") = " +
         std::to_string(st.Result[f]) + Tr("Exercises", ": сумма ") + sum + ", " + sum + " mod " +
         std::to_string(TableSize) + " = " + std::to_string(st.Result[f]);
}

std::string RightText(const TWhereTask& task) {
  const TProbeSteps steps = task.Explain();
  const std::string probes = " (" + ProbeCountText(static_cast<long long>(steps.Steps.size())) + ")";
  if (!steps.Ok()) return Tr("Exercises", "места нет: таблица полна") + probes;
  return Tr("Exercises", "запись встанет в ячейку ") + std::to_string(steps.End()) + probes;
}

std::string RightText(const TProbeCountTask& task) {
  const TProbeSteps steps = task.Explain();
  const std::string probes = ProbeCountText(static_cast<long long>(steps.Steps.size()));
  if (steps.Outcome == TProbeOutcome::Found)
    return probes + Tr("Exercises", ", ключ найден в ячейке ") + std::to_string(steps.End());
  return probes + Tr("Exercises", ", ключа нет");
}

std::string RightText(const TCheckedWhereTask& task) {
  const TProbeSteps steps = task.Explain();
  const std::string probes = " (" + ProbeCountText(static_cast<long long>(steps.Steps.size())) + ")";
  switch (steps.Outcome) {
    case TProbeOutcome::Present: return OutcomeText(steps) + probes;
    case TProbeOutcome::Stored: return Tr("Exercises", "запись встанет в ячейку ") + std::to_string(steps.Target) + probes;
    default: return Tr("Exercises", "места нет: таблица полна") + probes;
  }
}

std::string RightText(const TGridAfterTask& task, const TKeyText& keyText) {
  const TRowAnswer right = task.Right();
  const char* state = StateText(right.State);
  std::string text = Tr("Exercises", "ячейка ") + std::to_string(task.Row) + ": " +
                     (state ? std::string(state) : Tr("Exercises", "состояние ") + std::to_string(right.State));
  if (right.State != ssFree) text += Tr("Exercises", ", ключ ") + QuotedKey(keyText(right.Key));
  return text;
}

std::string OpText(const TGridOp& op, const TKeyText& keyText) {
  const char* verb = op.Op == TProbeOp::Add ? Tr("Exercises", "добавить ") : op.Op == TProbeOp::Delete ? Tr("Exercises", "удалить ") : Tr("Exercises", "найти ");
  return verb + QuotedKey(keyText(op.Key));
}

void TExerciseScore::Count(bool right) {
  ++Tried;
  if (right) ++Right;
}

std::string ScoreText(const TExerciseScore& score) {
  return Tr("Exercises", "верно ") + std::to_string(score.Right) + Tr("Exercises", " из ") + std::to_string(score.Tried);
}
