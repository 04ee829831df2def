/*
 * Builds practice tasks from a set code, marks answers, and words the tasks and their right
 * answers. MakeSetTask maps an index to a kind and a number. Plain-rule sets pass the seed
 * straight to the Make*Task makers. Other sets draw from a generator seeded by SetRandom, so each
 * task depends only on the code, kind and number. Table tasks start from the student's table or
 * one built by PreparedTable. They probe it through TRuleTable under the linear, quadratic or
 * double-hash rule, and choose a key with FirstKey, where the first pick that finds a fitting key
 * wins. Mark and RightAnswer dispatch on the task variant; TPathRun checks a path one click at a
 * time.
 */
#include "lab/Practice.h"

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <stdexcept>

#include "lab/Experiment.h"
#include "text/Lang.h"

namespace {

// One generator a task of a set code, from the code, the kind and the number
// alone: task 7 is the same whether or not tasks 0..6 were made. The last
// word keeps these draws apart from the plain sets' ones.
TRandom SetRandom(const TSetCode& c, TPracticeKind kind, int number) {
  // Changing the words or their order here changes every task of every non-plain set built from
  // the same code.
  std::seed_seq seq{c.Seed,
                    static_cast<std::uint32_t>(c.Rules),
                    static_cast<std::uint32_t>(kind),
                    static_cast<std::uint32_t>(c.Level),
                    static_cast<std::uint32_t>(number),
                    0x73657431u};
  return TRandom(seq);
}

// The record's value is n written as text, so the n-th insert stores "n".
THRecord Record(const std::string& key, int n) {
  return THRecord{Str255::From(key), Str255::From(std::to_string(n))};
}

// A table of a task's own under its probe rule. For double hashing each
// operation first takes its key's step.
class TRuleTable {
 public:
  // c1_ and c2_ keep the table's own coefficients, because under double hashing Use overwrites
  // table_.C1 with each key's step.
  TRuleTable(const TLabTable& t, TProbeRule rule) : table_(t), rule_(rule), c1_(t.C1), c2_(t.C2) {}

  const TSlotTable& Table() { return table_; }
  const std::array<THSlot, TableSize>& Slots() const { return table_.Slots; }
  TProbeSteps Steps(TProbeOp op, const std::string& key) {
    const Str255 k = Str255::From(key);
    // Use must run before every probe. Under double hashing, table_.C1 otherwise still holds the
    // previous key's step.
    Use(k);
    return ProbeSteps(table_, op, k);
  }
  void Insert(const std::string& key, int n) {
    Use(Str255::From(key));
    table_.Insert(Record(key, n));
  }
  void Delete(const std::string& key) {
    const Str255 k = Str255::From(key);
    Use(k);
    table_.Delete(k);
  }
  // The copy carries the saved coefficients, or 0 and 0 under double hashing, and never the last
  // key's step left in table_.
  TLabTable Image() const {
    TLabTable t;
    t.Slots = table_.Slots;
    t.C1 = rule_ == TProbeRule::Double ? 0 : c1_;
    t.C2 = rule_ == TProbeRule::Double ? 0 : c2_;
    return t;
  }

 private:
  void Use(const Str255& key) {
    // Under double hashing the key's own step goes in C1 and C2 is 0; the other rules restore the
    // saved pair.
    table_.C1 = rule_ == TProbeRule::Double ? DoubleHashStep(key) : c1_;
    table_.C2 = rule_ == TProbeRule::Double ? 0 : c2_;
  }

  TSlotTable table_;
  TProbeRule rule_;
  std::int32_t c1_, c2_;
};

// Free slots are skipped, so keys in full and in deleted slots both count as taken.
bool KeyUsed(const std::array<THSlot, TableSize>& slots, const std::string& key) {
  return std::any_of(slots.begin(), slots.end(),
                     [&](const THSlot& s) { return s.State != ssFree && s.Key.View() == key; });
}

// This is the draw limit for KeyHomedAt; DrawNewKey uses a tenth of it, 10000 draws.
constexpr int kMaxDraws = 100000;

std::string NewKey(TRandom& rng, const std::array<THSlot, TableSize>& slots) {
  std::string key = LetterKey(rng);
  while (KeyUsed(slots, key)) key = LetterKey(rng);
  return key;
}

// Tries up to kMaxDraws unused keys for one whose Hash1 is home. If none turns up, any unused key
// is returned, and its record may then start elsewhere.
std::string KeyHomedAt(TRandom& rng, const std::array<THSlot, TableSize>& slots, int home) {
  for (int draw = 0; draw < kMaxDraws; ++draw) {
    std::string key = LetterKey(rng);
    if (!KeyUsed(slots, key) && THTable::Hash1(Str255::From(key)) == home) return key;
  }
  return NewKey(rng, slots);
}

// The number of slots an add of a new key looks at, from the steps of its
// find: up to the first slot that is not full; 0 when the add finds none.
int AddProbes(const TProbeSteps& find) {
  // The add stops at the first slot that is deleted or free. Steps Full, Full, Deleted give 3;
  // all-full steps give 0.
  for (std::size_t k = 0; k < find.Steps.size(); ++k)
    if (find.Steps[k].State != ssFull) return static_cast<int>(k) + 1;
  return 0;
}
bool AddReusesDeleted(const TProbeSteps& find) {
  const int n = AddProbes(find);
  // The add's last slot is not free, so it is a deleted slot taken again.
  return n > 0 && find.Steps[static_cast<std::size_t>(n - 1)].State != ssFree;
}
bool PassesDeleted(const TProbeSteps& s) {
  return std::any_of(s.Steps.begin(), s.Steps.end(),
                     [](const TProbeStep& st) { return st.Act == TStepAct::PassDeleted; });
}
int Probes(const TProbeSteps& s) { return static_cast<int>(s.Steps.size()); }

// Paths longer than this are a chore by hand: tasks keep to shorter ones
// where the table has them.
constexpr int kHandPath = 12;

// A test of a key's find steps.
using TFits = std::function<bool(const TProbeSteps&)>;

// A new key whose find steps pass `fits`. A new key's path depends on its
// home slot alone (and, for double hashing, its step), so each is judged once.
std::optional<std::string> DrawNewKey(TRandom& rng, TRuleTable& w, TProbeRule rule, const TFits& fits) {
  // verdict caches one result per (home, step) pair at index home × TableSize + step: -1 not
  // judged yet, 0 fails, 1 fits. Outside double hashing the step is 0, so only the indices home ×
  // TableSize are used.
  std::vector<std::int8_t> verdict(static_cast<std::size_t>(TableSize * TableSize), -1);
  // ways counts the pairs that can occur. Once every one has been judged, the loop ends without
  // waiting for the draw limit.
  const int ways = rule == TProbeRule::Double ? TableSize * (TableSize - 1) : TableSize;
  int judged = 0;
  for (int draw = 0; draw < kMaxDraws / 10 && judged < ways; ++draw) {
    std::string key = LetterKey(rng);
    if (KeyUsed(w.Slots(), key)) continue;
    const Str255 k = Str255::From(key);
    const int step = rule == TProbeRule::Double ? DoubleHashStep(k) : 0;
    std::int8_t& v = verdict[static_cast<std::size_t>(THTable::Hash1(k) * TableSize + step)];
    if (v < 0) {
      v = fits(w.Steps(TProbeOp::Find, key)) ? 1 : 0;
      ++judged;
    }
    // A fitting pair is returned for any fresh key that maps to it, even one first judged with
    // another key.
    if (v == 1) return key;
  }
  return std::nullopt;
}

// The key of a full slot whose find ends there and passes `fits`, at random.
std::optional<std::string> PickPresentKey(TRandom& rng, TRuleTable& w, const TFits& fits) {
  std::vector<std::string> keys;
  for (int s = 0; s < TableSize; ++s) {
    const THSlot& slot = w.Slots()[static_cast<std::size_t>(s)];
    if (slot.State != ssFull) continue;
    const TProbeSteps steps = w.Steps(TProbeOp::Find, slot.Key.Text());
    // Only keys whose find succeeds and ends in the key's own slot are kept, and then only if they
    // pass fits.
    if (steps.End() == s && steps.Ok() && fits(steps)) keys.push_back(slot.Key.Text());
  }
  if (keys.empty()) return std::nullopt;
  // Picks uniformly among the fitting keys.
  return keys[static_cast<std::size_t>(DrawBelow(rng, static_cast<int>(keys.size())))];
}

// Clusters of records around a few home slots, some of them deleted, filled
// under the rule. At the harder level one cluster sits at the end, so that
// linear paths wrap from 70 to 0.
TLabTable PreparedTable(TRandom& rng, TProbeRule rule, TLevel level, std::int32_t c1, std::int32_t c2) {
  const bool harder = level == TLevel::Harder;
  TLabTable empty;
  empty.C1 = c1;
  empty.C2 = c2;
  TRuleTable w(empty, rule);
  int n = 0;
  for (int c = 0; c < (harder ? 4 : 3); ++c) {
    // At the harder level the first cluster's home is one of the last three slots, 68, 69 or 70,
    // so linear runs wrap past 70. Other homes are drawn from the whole table.
    const int home = c == 0 && harder ? TableSize - 3 + DrawBelow(rng, 3) : DrawBelow(rng, TableSize);
    // A basic cluster has 3 to 5 records and a harder one 4 to 6. Each key homes at the cluster's
    // home or the slot after it, wrapping at the end.
    const int records = (harder ? 4 : 3) + DrawBelow(rng, 3);
    for (int r = 0; r < records; ++r)
      w.Insert(KeyHomedAt(rng, w.Slots(), (home + DrawBelow(rng, 2)) % TableSize), ++n);
  }
  std::set<int> kept;
  // Up to 2 deletes at the basic level and 4 at the harder one. SlotToDelete may offer no slot,
  // and the same kept set is shared by all its calls.
  for (int d = harder ? 4 : 2; d > 0; --d)
    if (const std::optional<int> s = SlotToDelete(
            rng, w.Slots(), [&w](const Str255& key) { return w.Steps(TProbeOp::Find, key.Text()); }, kept))
      w.Delete(w.Slots()[static_cast<std::size_t>(*s)].Key.Text());
  // Image drops the last key's double-hash step from C1.
  return w.Image();
}

TFits Short(TFits fits) {
  // A find passes only if it makes at most kHandPath probes and also passes the inner test.
  return [fits = std::move(fits)](const TProbeSteps& s) { return Probes(s) <= kHandPath && fits(s); };
}
TFits ShortAdd(TFits fits) {
  return [fits = std::move(fits)](const TProbeSteps& s) {
    // An add that finds no slot gives 0 probes and fails here.
    const int n = AddProbes(s);
    return n > 0 && n <= kHandPath && fits(s);
  };
}

using TPick = std::function<std::optional<std::string>()>;

std::string FirstKey(const std::vector<TPick>& picks, TRandom& rng, TRuleTable& w) {
  for (const TPick& pick : picks)
    if (std::optional<std::string> key = pick()) return *key;
  // When every pick fails, any unused key is taken, without the picks' tests.
  return NewKey(rng, w.Slots());
}

// ---- the kinds

// Where does it go: at the harder level every turn collides, at the basic
// level two of three (one of them reuses a deleted slot).
TWhereTask WhereTask(TRandom& rng, const TSetCode& code, int number, const THTable* students) {
  const bool harder = code.Level == TLevel::Harder;
  TWhereTask task;
  task.StudentsTable = students != nullptr;
  // A student's table is used as it stands; otherwise a linear table is prepared at the set's
  // level.
  task.Table = students ? TLabTable::Of(*students) : PreparedTable(rng, TProbeRule::Linear, code.Level, LinearC1, LinearC2);
  TRuleTable w(task.Table, TProbeRule::Linear);
  const TFits collides = [](const TProbeSteps& s) { return AddProbes(s) >= 2; };
  const TFits reuses = [harder](const TProbeSteps& s) { return AddReusesDeleted(s) && (!harder || AddProbes(s) >= 2); };
  const TFits longer = [harder](const TProbeSteps& s) { return AddProbes(s) >= (harder ? 3 : 1); };
  const TFits turns[] = {collides, reuses, longer};
  // number % 3 rotates the tests: 0 collides, 1 reuses a deleted slot, 2 longer. Task 4, for
  // example, asks for a deleted slot taken again.
  const TFits& fits = turns[number % 3];
  // Each pick captures rng and w by reference and runs only when FirstKey calls it. So only the
  // picks actually tried draw from rng, and later picks see the draws of earlier ones.
  const auto draw = [&](TFits f) -> TPick { return [&, f] { return DrawNewKey(rng, w, TProbeRule::Linear, f); }; };
  // Fallbacks in order: the turn's test within hand length, then any collision within it, then any
  // collision.
  task.Key = FirstKey({draw(ShortAdd(fits)), draw(ShortAdd(collides)), draw(collides)}, rng, w);
  return task;
}

// How many probes: present and absent keys take turns, half of the turns
// past a deleted slot; the harder level asks for three probes or more.
TProbeCountTask ProbeCountTask(TRandom& rng, const TSetCode& code, int number, const THTable* students) {
  const int least = code.Level == TLevel::Harder ? 3 : 2;
  TProbeCountTask task;
  task.StudentsTable = students != nullptr;
  task.Table = students ? TLabTable::Of(*students) : PreparedTable(rng, TProbeRule::Linear, code.Level, LinearC1, LinearC2);
  TRuleTable w(task.Table, TProbeRule::Linear);
  const TFits deleted = [](const TProbeSteps& s) { return PassesDeleted(s); };
  const TFits collides = [least](const TProbeSteps& s) { return Probes(s) >= least; };
  const TFits any = [](const TProbeSteps&) { return true; };
  struct TTurn {
    bool Present;
    TFits Fits;
  };
  // number % 4 rotates: present key past a deleted slot, absent key past one, present key with at
  // least least probes, absent key with at least least probes.
  const TTurn turns[] = {{true, deleted}, {false, deleted}, {true, collides}, {false, collides}};
  const TTurn& turn = turns[number % 4];
  const auto draw = [&](TFits f) -> TPick { return [&, f] { return DrawNewKey(rng, w, TProbeRule::Linear, f); }; };
  const auto pick = [&](TFits f) -> TPick { return [&, f] { return PickPresentKey(rng, w, f); }; };
  // Present keys are picked from the table; absent ones are drawn as new keys.
  const auto way = [&](TFits f) { return turn.Present ? pick(std::move(f)) : draw(std::move(f)); };
  // After the turn's own tests, any short present key is tried, then any short new key.
  task.Key = FirstKey({way(Short(turn.Fits)), way(turn.Fits), pick(Short(any)), draw(Short(any))}, rng, w);
  return task;
}

// What the grid shows: the row asked about is full, deleted and free in
// turn, from the rows the operations touch and their neighbours. A later add
// often takes a deleted slot again, so a sequence that leaves no row of the
// state wanted is drawn again a few times.
TGridAfterTask GridAfterTask(TRandom& rng, const TSetCode& code, int number) {
  const std::uint8_t order[] = {ssFull, ssDeleted, ssFree};
  // number % 3 chooses the state asked about: full, deleted, free.
  const std::uint8_t wanted = order[number % 3];
  std::optional<TGridAfterTask> fallback;
  for (int attempt = 0; attempt < 12; ++attempt) {
    // Each attempt seeds MakeGridAfterTask from rng, so each of the 12 attempts makes a different
    // sequence.
    TGridAfterTask task = MakeGridAfterTask({static_cast<std::uint32_t>(rng()), number, code.Level});
    const TGridAfterExplanation ex = task.Explain();
    // With no operations, the row is read from the starting table.
    const TLabTable& last = ex.After.empty() ? task.Table : ex.After.back();
    std::set<int> rows;
    // Candidate rows are those the operations touch plus one neighbour on each side, wrapping: row
    // 0's neighbours are 70 and 1.
    for (const int r : task.RowsInPlay()) {
      rows.insert(r);
      rows.insert((r + 1) % TableSize);
      rows.insert((r + TableSize - 1) % TableSize);
    }
    std::vector<int> from;
    for (const int r : rows)
      if (last.Slots[static_cast<std::size_t>(r)].State == wanted) from.push_back(r);
    if (from.empty()) {
      // The first attempt without a row in the wanted state is kept. It is returned with its own
      // Row if all 12 attempts fail.
      if (!fallback) fallback = std::move(task);
      continue;
    }
    task.Row = from[static_cast<std::size_t>(DrawBelow(rng, static_cast<int>(from.size())))];
    return task;
  }
  // Each attempt either returns or has set fallback, so after 12 failures fallback holds a task.
  return *fallback;
}

TProbeRule RuleOf(TPracticeKind kind) {
  switch (kind) {
    case TPracticeKind::PathQuadratic: return TProbeRule::Quadratic;
    case TPracticeKind::PathDouble: return TProbeRule::Double;
    default: return TProbeRule::Linear;
  }
}

// A path: an add of a new key, a find of a present key and a find of an
// absent one take turns; at the harder level three probes or more, and the
// finds pass a deleted slot where the table has such a path.
TPathTask PathTask(TRandom& rng, const TSetCode& code, TPracticeKind kind, int number, const THTable* students) {
  const bool harder = code.Level == TLevel::Harder;
  TPathTask task;
  task.Rule = RuleOf(kind);
  // Only the linear path kind runs on a student's table.
  task.StudentsTable = students != nullptr && task.Rule == TProbeRule::Linear;
  std::int32_t c1 = LinearC1, c2 = LinearC2;
  if (task.Rule == TProbeRule::Quadratic) {
    // Quadratic coefficients at the harder level are C1 from 1 to 3 and C2 from 1 to 2. The basic
    // level uses the defaults.
    c1 = harder ? 1 + DrawBelow(rng, 3) : DefaultQuadraticC1;
    c2 = harder ? 1 + DrawBelow(rng, 2) : DefaultQuadraticC2;
  }
  task.Table = task.StudentsTable ? TLabTable::Of(*students) : PreparedTable(rng, task.Rule, code.Level, c1, c2);
  TRuleTable w(task.Table, task.Rule);
  const int least = harder ? 3 : 2;
  const auto draw = [&](TFits f) -> TPick { return [&, f] { return DrawNewKey(rng, w, task.Rule, f); }; };
  const auto pick = [&](TFits f) -> TPick { return [&, f] { return PickPresentKey(rng, w, f); }; };
  const TFits any = [](const TProbeSteps&) { return true; };
  // number % 3: 0 is an add of a new key, 1 a find of a present key, 2 a find of an absent key.
  switch (number % 3) {
    case 0: {
      task.Op = TProbeOp::Add;
      const TFits longer = [least](const TProbeSteps& s) { return AddProbes(s) >= least; };
      const TFits collides = [](const TProbeSteps& s) { return AddProbes(s) >= 2; };
      task.Key = FirstKey({draw(ShortAdd(longer)), draw(ShortAdd(collides)), draw(ShortAdd(any))}, rng, w);
      break;
    }
    case 1: {
      task.Op = TProbeOp::Find;
      const TFits longer = [least, harder](const TProbeSteps& s) {
        return Probes(s) >= least && (!harder || PassesDeleted(s));
      };
      const TFits collides = [](const TProbeSteps& s) { return Probes(s) >= 2; };
      // If no present key fits, a short new key is drawn, and the task becomes an absent find.
      task.Key = FirstKey({pick(Short(longer)), pick(Short(collides)), pick(Short(any)), draw(Short(any))}, rng, w);
      break;
    }
    default: {
      task.Op = TProbeOp::Find;
      const TFits longer = [least](const TProbeSteps& s) { return Probes(s) >= least && PassesDeleted(s); };
      const TFits deleted = [](const TProbeSteps& s) { return PassesDeleted(s); };
      // ended accepts a find that stops at a free slot.
      const TFits ended = [](const TProbeSteps& s) { return s.EndFree(); };
      task.Key = FirstKey({draw(Short(longer)), draw(Short(deleted)), draw(Short(ended)), draw(Short(any))}, rng, w);
      break;
    }
  }
  return task;
}

// TOverload joins the lambdas into one visitor for std::visit. The deduction guide lets it be
// built straight from them.
template <typename... F>
struct TOverload : F... {
  using F::operator()...;
};
template <typename... F>
TOverload(F...) -> TOverload<F...>;

// Identity shows a key unchanged when no key-text function is given.
std::string Identity(std::string_view b) { return std::string(b); }

}  // namespace

TProbeSteps RuleSteps(const TLabTable& table, TProbeRule rule, TProbeOp op, const std::string& key) {
  // A fresh TRuleTable per call probes with the table's saved coefficients, plus the key's own
  // step under double hashing.
  TRuleTable w(table, rule);
  return w.Steps(op, key);
}

// ---------------------------------------------------------------------------
// Paths

int TPathTask::DoubleStep() const {
  // Gives 0 for the rules without a key step.
  return Rule == TProbeRule::Double ? DoubleHashStep(Str255::From(Key)) : 0;
}

TProbeSteps TPathTask::Explain() const { return RuleSteps(Table, Rule, Op, Key); }

TPathEnd EndOf(const TProbeSteps& steps) {
  // Found, Removed and Present all show as Found. Both absent outcomes fall through to NotHere.
  switch (steps.Outcome) {
    case TProbeOutcome::Stored: return TPathEnd::Stored;
    case TProbeOutcome::Found:
    case TProbeOutcome::Removed:
    case TProbeOutcome::Present: return TPathEnd::Found;
    case TProbeOutcome::TableFull: return TPathEnd::NoRoom;
    case TProbeOutcome::AbsentFree:
    case TProbeOutcome::AbsentNoFree: break;
  }
  return TPathEnd::NotHere;
}

namespace {

std::vector<TPathClick> ClicksOf(const TProbeSteps& steps) {
  std::vector<TPathClick> clicks;
  // One click per visited slot, then the ending. A find through 5, 6, 7 that succeeds gives At(5),
  // At(6), At(7), Ending(Found).
  for (const TProbeStep& st : steps.Steps) clicks.push_back(TPathClick::At(st.Slot));
  clicks.push_back(TPathClick::Ending(EndOf(steps)));
  return clicks;
}

}  // namespace

std::vector<TPathClick> TPathTask::Right() const { return ClicksOf(Explain()); }

TPathRun::TPathRun(const TPathTask& task, TKeyText keyText)
    : steps_(task.Explain()), right_(ClicksOf(steps_)), keyText_(keyText ? std::move(keyText) : TKeyText(Identity)) {}

TClickMark TPathRun::Click(const TPathClick& click) {
  // A click after the path's end throws, so callers check Done first; MarkPath counts such clicks
  // as extra instead.
  if (Done()) throw std::logic_error("TPathRun::Click after the path's end");
  const std::size_t k = clicks_.size();
  TClickMark m;
  // Each click is compared with the expected click at its own position. A wrong click is still
  // recorded and the run moves on, so one mistake does not shift the later comparisons.
  m.Expected = right_[k];
  m.Right = click == m.Expected;
  clicks_.push_back(click);
  if (m.Right) return m;
  ++wrong_;
  // A wrong first click gets the home slot explained. A later one gets step k - 1 explained, the
  // step that leads to the expected slot.
  if (k == 0)
    m.Words = "Hash1(" + QuotedKey(keyText_(steps_.Key)) + ") = " + std::to_string(steps_.Home) +
              Tr("Practice", ": путь начинается в ячейке ") + std::to_string(steps_.Home);
  else
    m.Words = StepText(steps_, k - 1, keyText_);
  return m;
}

std::vector<TPathClick> TPathRun::Shown() const {
  // Returns as many of the right clicks as have been given, so the display shows the correct path
  // so far, not the clicks themselves.
  return {right_.begin(), right_.begin() + static_cast<std::ptrdiff_t>(clicks_.size())};
}

// ---------------------------------------------------------------------------
// Reach

std::vector<int> TReachTask::Right() const {
  std::set<int> slots;
  // Walks i = 0..TableSize-1 with the default quadratic coefficients from Home. The set drops
  // repeats and sorts, so the answer is the distinct reachable slots in ascending order.
  for (int i = 0; i < TableSize; ++i)
    slots.insert(ProbeSlot(static_cast<std::uint8_t>(Home), i, DefaultQuadraticC1, DefaultQuadraticC2));
  return {slots.begin(), slots.end()};
}

// ---------------------------------------------------------------------------
// A set's tasks

bool OnStudentsTable(TPracticeKind kind) {
  // Only these three kinds may run on a student's table; the others ignore it.
  return kind == TPracticeKind::WhereInsert || kind == TPracticeKind::ProbeCount ||
         kind == TPracticeKind::PathLinear;
}

TSetTask MakeSetTask(const TSetCode& code, int index, const THTable* students) {
  // An index outside 0..TaskCount()-1 throws; a set of 10 tasks rejects index 10.
  if (index < 0 || index >= code.TaskCount())
    throw std::out_of_range("task " + std::to_string(index) + " of a set of " + std::to_string(code.TaskCount()));
  TSetTask t;
  t.Index = index;
  t.Kind = code.KindOf(index);
  t.Number = code.NumberOf(index);
  const THTable* own = OnStudentsTable(t.Kind) ? students : nullptr;
  // Plain sets seed each task from the code's seed and the number through the Make*Task makers.
  // Only the first four kinds are valid for them.
  if (code.Rules == PlainRules) {
    const TTaskId id{code.Seed, t.Number, code.Level};
    switch (t.Kind) {
      case TPracticeKind::HomeSlot: t.Task = MakeHomeSlotTask(id); break;
      case TPracticeKind::WhereInsert: t.Task = MakeWhereTask(id, own); break;
      case TPracticeKind::ProbeCount: t.Task = MakeProbeCountTask(id, own); break;
      case TPracticeKind::GridAfter: t.Task = MakeGridAfterTask(id); break;
      default: throw std::out_of_range("a plain set has kinds 1 to 4 only");
    }
    return t;
  }
  TRandom rng = SetRandom(code, t.Kind, t.Number);
  switch (t.Kind) {
    case TPracticeKind::HomeSlot:
      // Home-slot and checked-where tasks take a single rng word as their own seed.
      t.Task = MakeHomeSlotTask({static_cast<std::uint32_t>(rng()), t.Number, code.Level});
      break;
    case TPracticeKind::WhereInsert: t.Task = WhereTask(rng, code, t.Number, own); break;
    case TPracticeKind::ProbeCount: t.Task = ProbeCountTask(rng, code, t.Number, own); break;
    case TPracticeKind::GridAfter: t.Task = GridAfterTask(rng, code, t.Number); break;
    case TPracticeKind::PathLinear:
    case TPracticeKind::PathQuadratic:
    case TPracticeKind::PathDouble: t.Task = PathTask(rng, code, t.Kind, t.Number, own); break;
    case TPracticeKind::Reach: t.Task = TReachTask{DrawBelow(rng, TableSize)}; break;
    case TPracticeKind::CheckedWhere:
      t.Task = MakeCheckedWhereTask({static_cast<std::uint32_t>(rng()), t.Number, code.Level});
      break;
  }
  return t;
}

// ---------------------------------------------------------------------------
// Marks

namespace {

TPracticeMark MarkPath(const TPathTask& task, const std::vector<TPathClick>& clicks) {
  TPathRun run(task);
  int extra = 0;
  for (const TPathClick& c : clicks) {
    if (run.Done()) ++extra;
    else run.Click(c);
  }
  // missing counts the expected clicks never given when the answer stops short. Missing and extra
  // clicks both add to the wrong count.
  const int missing = static_cast<int>(task.Right().size() - run.Clicks().size());
  TPracticeMark m;
  m.WrongClicks = run.WrongClicks() + missing + extra;
  m.Right = m.WrongClicks == 0;
  return m;
}

TPracticeMark MarkReach(const TReachTask& task, const TReachAnswer& answer) {
  std::vector<int> given = answer.Slots;
  // The order of the marked slots does not matter. A repeated slot makes the answer wrong, since
  // the right list holds distinct slots.
  std::sort(given.begin(), given.end());
  return {given == task.Right(), 0};
}

}  // namespace

TPracticeMark Mark(const TPracticeTask& task, const TPracticeAnswer& answer) {
  // A task paired with an answer of another kind falls to the generic lambda and is marked wrong.
  return std::visit(
      TOverload{
          [](const THomeSlotTask& t, const THomeSlotAnswer& a) { return TPracticeMark{t.Check(a), 0}; },
          [](const TWhereTask& t, const TWhereAnswer& a) { return TPracticeMark{t.Check(a), 0}; },
          [](const TProbeCountTask& t, const TProbeCountAnswer& a) { return TPracticeMark{t.Check(a), 0}; },
          [](const TGridAfterTask& t, const TRowAnswer& a) { return TPracticeMark{t.Check(a), 0}; },
          [](const TPathTask& t, const std::vector<TPathClick>& a) { return MarkPath(t, a); },
          [](const TReachTask& t, const TReachAnswer& a) { return MarkReach(t, a); },
          [](const TCheckedWhereTask& t, const TCheckedWhereAnswer& a) { return TPracticeMark{t.Check(a), 0}; },
          [](const auto&, const auto&) { return TPracticeMark{false, 0}; }},
      task, answer);
}

TPracticeAnswer RightAnswer(const TPracticeTask& task) {
  return std::visit(
      TOverload{[](const THomeSlotTask& t) -> TPracticeAnswer { return t.Right(); },
                [](const TWhereTask& t) -> TPracticeAnswer { return t.Right(); },
                [](const TProbeCountTask& t) -> TPracticeAnswer { return t.Right(); },
                [](const TGridAfterTask& t) -> TPracticeAnswer { return t.Right(); },
                [](const TPathTask& t) -> TPracticeAnswer { return t.Right(); },
                [](const TReachTask& t) -> TPracticeAnswer { return TReachAnswer{t.Right()}; },
                [](const TCheckedWhereTask& t) -> TPracticeAnswer { return t.Right(); }},
      task);
}

// ---------------------------------------------------------------------------
// Words

std::string PathEndText(TPathEnd end) {
  switch (end) {
    case TPathEnd::Stored: return Tr("Practice", "запись здесь");
    case TPathEnd::Found: return Tr("Practice", "найден");
    case TPathEnd::NotHere: return Tr("Practice", "ключа нет");
    case TPathEnd::NoRoom: return Tr("Practice", "места нет");
  }
  return {};
}

std::string RuleText(const TPathTask& task) {
  switch (task.Rule) {
    case TProbeRule::Linear: return Tr("Practice", "линейный шаг: C1 = 1, C2 = 0");
    case TProbeRule::Quadratic:
      return Tr("Practice", "квадратичный шаг: C1 = ") + std::to_string(task.Table.C1) + ", C2 = " + std::to_string(task.Table.C2);
    case TProbeRule::Double:
      return Tr("Practice", "двойное хеширование: шаг ключа ") + std::to_string(task.DoubleStep()) + " (" + Tr("Experiment", DoubleHashStepRule) + ")";
  }
  return {};
}

std::string TaskText(const TSetTask& t, const TKeyText& keyText) {
  // q passes a key through keyText, then QuotedKey.
  const auto q = [&](const std::string& key) { return QuotedKey(keyText(key)); };
  return std::visit(
      TOverload{
          [&](const THomeSlotTask& x) { return "Hash" + std::to_string(x.Function) + "(" + q(x.Key) + ") = ?"; },
          [&](const TWhereTask& x) { return Args(Tr("Practice", "куда встанет запись с ключом %1?"), {q(x.Key)}); },
          [&](const TProbeCountTask& x) { return Tr("Practice", "сколько проб сделает поиск ") + q(x.Key) + Tr("Practice", " и найдёт ли ключ?"); },
          [&](const TGridAfterTask& x) {
            std::string ops;
            for (const TGridOp& op : x.Ops) ops += (ops.empty() ? "" : ", ") + OpText(op, keyText);
            return ops + Tr("Practice", "; что в ячейке ") + std::to_string(x.Row) + "?";
          },
          [&](const TPathTask& x) {
            return std::string(x.Op == TProbeOp::Add ? Tr("Practice", "путь добавления ") : Tr("Practice", "путь поиска ")) + q(x.Key) + " (" +
                   RuleText(x) + Tr("Practice", "): каждая ячейка по порядку, затем итог");
          },
          [&](const TReachTask& x) {
            return Tr("Practice", "какие ячейки достигает h + i² из начальной ячейки ") + std::to_string(x.Home) + Tr("Practice", "? Отметить все");
          },
          [&](const TCheckedWhereTask& x) {
            return Tr("Practice", "добавление с проверкой повтора ключа ") + q(x.Key) +
                   Tr("Practice", ": куда встанет запись, или ключ уже есть - в какой ячейке?");
          }},
      t.Task);
}

std::string RightText(const TSetTask& t, const TKeyText& keyText) {
  return std::visit(TOverload{[&](const THomeSlotTask& x) { return RightText(x, keyText); },
                              [&](const TWhereTask& x) { return RightText(x); },
                              [&](const TProbeCountTask& x) { return RightText(x); },
                              [&](const TGridAfterTask& x) { return RightText(x, keyText); },
                              [&](const TPathTask& x) {
                                std::string s;
                                // Slots are joined by arrows, then the ending follows after a
                                // colon, e.g. "5 → 6 → 7: " and the words for the end.
                                for (const TPathClick& c : x.Right())
                                  s += c.IsEnd() ? ": " + PathEndText(c.End)
                                                 : (s.empty() ? "" : " → ") + std::to_string(c.Slot);
                                return s;
                              },
                              [&](const TReachTask& x) {
                                const std::vector<int> r = x.Right();
                                // The count comes first, then every reachable slot in ascending
                                // order.
                                std::string s = std::to_string(r.size()) + Tr("Practice", " ячеек:");
                                for (const int slot : r) s += " " + std::to_string(slot);
                                return s;
                              },
                              [&](const TCheckedWhereTask& x) { return RightText(x); }},
                     t.Task);
}
