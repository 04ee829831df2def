/*
 * Implements TOtherTable, a hash table of string keys with linear, quadratic or double-hash open
 * addressing with deleted marks, Robin Hood, separate chaining, or two-table cuckoo hashing. Each
 * operation either only counts its cost or records every step as a TTableEvent. The public Add,
 * Find and Delete pick a recorder, TCountOnly or TRecord, and call the templated AddWith, FindWith
 * or DeleteWith, which dispatch by scheme to a walk (the search) and, for adds, a place step.
 * Growth (Grow) and cuckoo rebuilds (RebuildCuckoo) fill a new TGrid on the side and swap it in
 * only when every key fits. The successful-search counters costSum_, costSquares_, longest_ and
 * inSecond_ follow each store, move and removal through AddCost and RemoveCost, and Recount
 * rebuilds them from the grid.
 */
#include "lab/Tables.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "hash/HashSteps.h"
#include "quality/Yardstick.h"
#include "text/RussianWords.h"

// ---- setup

int DefaultKicks(int m) {
  // bits becomes the number of bits needed for m, e.g. m = 11 gives 4 and a bound of 24; small
  // tables get at least 12.
  int bits = 0;
  while ((1LL << bits) < m) ++bits;
  return std::max(12, 6 * bits);
}

double DefaultGrowAt(TScheme s) {
  switch (s) {
    case TScheme::Chaining: return 1.0;
    case TScheme::Cuckoo: return 0.5;
    default: return 0.75;
  }
}

// Chains can hold several keys a slot, so chaining's load may exceed 1; the other schemes store at
// most one key a slot.
double MaxGrowAt(TScheme s) { return s == TScheme::Chaining ? 4.0 : 1.0; }

// Returns the first problem found, in this order, with a Russian message; none when the setup is
// accepted.
std::optional<TSetupError> CheckSetup(const TTableSetup& setup) {
  if (setup.Size < MinTableSize || setup.Size > MaxTableSize)
    return TSetupError{TSetupProblem::SizeOutOfRange,
                       "Размер таблицы должен быть от " + std::to_string(MinTableSize) + " до " +
                           std::to_string(MaxTableSize) + ", а задан " + std::to_string(setup.Size)};
  if (setup.GrowAt) {
    const double t = *setup.GrowAt, top = MaxGrowAt(setup.Scheme);
    // Written as a negation so that NaN, for which both comparisons are false, is refused too;
    // infinity fails t <= top.
    if (!(t > 0 && t <= top))
      return TSetupError{TSetupProblem::GrowAtOutOfRange,
                         "Порог роста α должен быть больше 0 и не больше " + RussianNumber(top, 0) +
                             (std::isfinite(t) ? ", а задан " + RussianNumber(t, 2) : ", а задан не числом")};
  }
  if (setup.Scheme == TScheme::Quadratic && setup.C1 == 0 && setup.C2 == 0)
    return TSetupError{TSetupProblem::StandingStep,
                       "При C1 = 0 и C2 = 0 шаг стоит на месте: проба не уходит из исходной ячейки"};
  // Kicks of 0 means DefaultKicks, so only nonzero values are range-checked.
  if (setup.Scheme == TScheme::Cuckoo && setup.Kicks != 0 &&
      (setup.Kicks < MinKicks || setup.Kicks > MaxKicks))
    return TSetupError{TSetupProblem::KicksOutOfRange,
                       "Предел вытеснений должен быть от " + std::to_string(MinKicks) + " до " +
                           std::to_string(MaxKicks) + ", а задан " + std::to_string(setup.Kicks)};
  return std::nullopt;
}

// ---- sizes, homes and steps

bool IsPrime(int n) {
  if (n < 2) return false;
  // Trial division up to √n; d·d is computed in long long so it cannot overflow near the int
  // limit.
  for (int d = 2; static_cast<long long>(d) * d <= n; ++d)
    if (n % d == 0) return false;
  return true;
}

int GrownSize(int m) {
  // A power of two or a composite m doubles. A prime m goes to the first prime above 2m: 11 gives
  // 23, and 7 gives 17 after passing 15 and 16.
  if (IsPowerOfTwo(m) || !IsPrime(m)) return 2 * m;
  int p = 2 * m + 1;
  while (!IsPrime(p)) ++p;
  return p;
}

std::uint32_t HomeValue(THomeFunc f, std::string_view key, std::uint8_t salt) {
  // Keys are cut to 255 bytes, so the Fnv1a buffer below is large enough. Every byte is XORed with
  // salt, which cuckoo uses to get a different function per table and generation.
  key = key.substr(0, 255);
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(key[k] ^ salt); };
  switch (f) {
    case THomeFunc::Hash1: {
      // The first three functions keep their state in one byte, so their value is below 256 before
      // it is reduced mod m.
      std::uint8_t s = 0;
      for (std::size_t k = 0; k < key.size(); ++k) s = Hash1Step(s, static_cast<unsigned>(k + 1), byte(k));
      return s;
    }
    case THomeFunc::Hash2: {
      std::uint8_t s = 0;
      for (std::size_t k = 0; k < key.size(); ++k) s = Hash2Step(s, byte(k));
      return s;
    }
    case THomeFunc::Hash3: {
      // A first pass finds the largest and smallest salted byte; their product enters every step
      // of the second pass.
      unsigned mx = 0, mn = 255;
      for (std::size_t k = 0; k < key.size(); ++k) {
        mx = std::max<unsigned>(mx, byte(k));
        mn = std::min<unsigned>(mn, byte(k));
      }
      std::uint8_t s = 0;
      for (std::size_t k = 0; k < key.size(); ++k)
        s = Hash3Step(s, static_cast<unsigned>(k + 1), byte(k), mx * mn);
      return s;
    }
    case THomeFunc::Fnv1a: {
      // With salt 0 the bytes are unchanged, so the key is hashed without copying.
      if (salt == 0) return Fnv1a(key);
      char salted[255];
      for (std::size_t k = 0; k < key.size(); ++k) salted[k] = static_cast<char>(byte(k));
      return Fnv1a(std::string_view(salted, key.size()));
    }
  }
  // Reached only for a value outside the four cases.
  return 0;
}

int DoubleStepFor(std::string_view key, int m) {
  // The step is always in 1..m − 1, so it is never zero; e.g. m = 11 and an FNV-1a value of 33
  // give 1 + 33 mod 10 = 4. m must be at least 2, or the modulus is zero.
  return static_cast<int>(1 + Fnv1a(key.substr(0, 255)) % static_cast<std::uint32_t>(m - 1));
}

std::int32_t ProbeSlotIn(std::int64_t h, std::int64_t i, std::int32_t c1, std::int32_t c2, int m) {
  const std::int64_t n = m;
  const std::int64_t ii = i % n;
  // (h + c1·i + c2·i²) mod m with each factor reduced first, so the 64-bit products stay small.
  // Example: h = 3, c1 = c2 = 1, i = 2, m = 11 gives 3 + 2 + 4 = 9.
  std::int64_t r = (h % n + (c1 % n) * ii % n + (c2 % n) * (ii * ii % n) % n) % n;
  // Negative coefficients can leave a negative remainder, which is moved into 0..m − 1.
  if (r < 0) r += n;
  return static_cast<std::int32_t>(r);
}

int QuadraticPeriod(std::int32_t c1, std::int32_t c2, int m) {
  // f(i + p) - f(i) = c1 p + c2 (2 i p + p^2): zero for every i when both
  // c1 p + c2 p^2 and 2 c2 p are multiples of m.
  for (int p = 1; p < m; ++p) {
    // Only divisors of m can be periods. Example: c1 = 0, c2 = 1, m = 4: p = 1 fails (f(1) = 1), p
    // = 2 passes (f(2) = 4 ≡ 0 and 2·1·2 ≡ 0), so the offsets repeat 0, 1, 0, 1.
    if (m % p != 0) continue;
    if (ProbeSlotIn(0, p, c1, c2, m) == 0 && (2LL * (c2 % m) % m * p) % m == 0)
      return p;
  }
  return m;
}

int QuadraticReach(std::int32_t c1, std::int32_t c2, int m) {
  // Counts the distinct offsets in one period: the m = 4, c1 = 0, c2 = 1 example reaches 2 slots.
  std::vector<bool> seen(static_cast<std::size_t>(m));
  int reach = 0;
  const int period = QuadraticPeriod(c1, c2, m);
  for (int i = 0; i < period; ++i) {
    const auto s = static_cast<std::size_t>(ProbeSlotIn(0, i, c1, c2, m));
    if (!seen[s]) ++reach;
    seen[s] = true;
  }
  return reach;
}

std::uint8_t CuckooSalt(int generation, int table) {
  // An odd multiplier is a bijection of the bytes: the 256 salts of
  // generations 0..127 are all different.
  return static_cast<std::uint8_t>((2u * static_cast<unsigned>(generation) + static_cast<unsigned>(table)) * 0x9Du);
}

// ---- recording

namespace {

// Counts only: the trials' operations.
struct TCountOnly {
  // The Event and Patch lambdas are never called, so counting builds no events; only Cost changes.
  TOpCost& Cost;
  template <class F> void Event(F&&) {}
  template <class F> void Patch(F&&) {}
};

// Counts and every event.
struct TRecord {
  // Refers to the trace's own cost and event list.
  TOpCost& Cost;
  std::vector<TTableEvent>& Events;
  template <class F> void Event(F&& make) { Events.push_back(make()); }
  // Changes the search's last look (or chain end): what it found decides
  // the act only later. A growth given up may have told its own events
  // since, and the add then goes on from that look.
  template <class F> void Patch(F&& change) {
    // Searches from the newest event for the last Look or ChainEnd outside a rebuild; when there
    // is none, nothing changes.
    for (auto e = Events.rbegin(); e != Events.rend(); ++e)
      if (!e->InRebuild && (e->Kind == TEventKind::Look || e->Kind == TEventKind::ChainEnd)) {
        change(*e);
        return;
      }
  }
};

// The same 255-byte cap as HomeValue, so traces and comparisons use the key that was hashed.
std::string_view Cut(std::string_view key) { return key.substr(0, 255); }

}  // namespace

// ---- the table

TOtherTable::TOtherTable(const TTableSetup& setup) : setup_(setup) {
  // A refused setup throws before any grid is built.
  if (auto e = CheckSetup(setup)) throw TTableSetupError(std::move(*e));
  Clear();
}

void TOtherTable::Clear() {
  // Back to the setup's size, the first function set, no deleted marks, and zero counters.
  Reset(g_, setup_.Size);
  m_ = setup_.Size;
  count_ = deleted_ = generation_ = inSecond_ = 0;
  costSum_ = costSquares_ = 0;
  longest_ = 0;
  longestStale_ = false;
}

// Chaining gets Heads and Tails of −1 for empty chains; the other schemes get cells, 2·size for
// cuckoo with table t at offset t·size. For quadratic probing one period of offsets is
// precomputed, so SlotOfProbe only adds.
void TOtherTable::Reset(TGrid& g, int size) const {
  g.M = size;
  g.Cells.clear();
  g.Heads.clear();
  g.Tails.clear();
  g.Nodes.clear();
  g.Spare.clear();
  if (setup_.Scheme == TScheme::Chaining) {
    g.Heads.assign(static_cast<std::size_t>(size), -1);
    g.Tails.assign(static_cast<std::size_t>(size), -1);
  } else {
    g.Cells.assign(static_cast<std::size_t>(setup_.Scheme == TScheme::Cuckoo ? 2 * size : size), TCell{});
  }
  g.Offsets.clear();
  g.Period = size;
  if (setup_.Scheme == TScheme::Quadratic) {
    g.Period = QuadraticPeriod(setup_.C1, setup_.C2, size);
    g.Offsets.resize(static_cast<std::size_t>(g.Period));
    for (int i = 0; i < g.Period; ++i)
      g.Offsets[static_cast<std::size_t>(i)] = ProbeSlotIn(0, i, setup_.C1, setup_.C2, size);
  }
}

TOtherTable::TPath TOtherTable::PathIn(const TGrid& g, std::string_view key) const {
  TPath p;
  p.Value = HomeValue(setup_.Home, key);
  p.Home = static_cast<int>(p.Value % static_cast<std::uint32_t>(g.M));
  p.Period = g.Period;
  if (setup_.Scheme == TScheme::Double) {
    p.Step = DoubleStepFor(key, g.M);
    // Double hashing visits m / gcd(step, m) slots, e.g. m = 12 and step 4 give 3.
    p.Period = g.M / std::gcd(p.Step, g.M);
  }
  return p;
}

int TOtherTable::SlotOfProbe(const TGrid& g, const TPath& p, int i) const {
  switch (setup_.Scheme) {
    case TScheme::Quadratic: {
      // Home and offset are both below M, so one subtraction wraps the sum.
      const int s = p.Home + g.Offsets[static_cast<std::size_t>(i)];
      return s >= g.M ? s - g.M : s;
    }
    case TScheme::Double:
      // 64-bit product, since i·step can exceed int for large tables.
      return static_cast<int>((p.Home + static_cast<std::int64_t>(i) * p.Step) % g.M);
    default: {
      // Linear and Robin Hood: i stays below M on every path used here, so one subtraction wraps.
      const int s = p.Home + i;
      return s >= g.M ? s - g.M : s;
    }
  }
}

int TOtherTable::CuckooHome(int generation, int table, int m, std::string_view key,
                            std::uint32_t* value) const {
  // Each generation and table has its own salt and so its own function; value, when asked for,
  // gets the raw hash before the mod.
  const std::uint32_t v = HomeValue(setup_.Home, key, CuckooSalt(generation, table));
  if (value != nullptr) *value = v;
  return static_cast<int>(v % static_cast<std::uint32_t>(m));
}

int TOtherTable::HomeOf(std::string_view key, int table) const {
  key = Cut(key);
  if (setup_.Scheme == TScheme::Cuckoo) return CuckooHome(generation_, table, m_, key);
  return PathIn(g_, key).Home;
}

int TOtherTable::StepOf(std::string_view key) const {
  return setup_.Scheme == TScheme::Double ? DoubleStepFor(key, m_) : 1;
}

int TOtherTable::KickBound(int m) const { return setup_.Kicks != 0 ? setup_.Kicks : DefaultKicks(m); }

std::vector<int> TOtherTable::PathOf(std::string_view key) const {
  std::vector<int> slots;
  // Chaining and cuckoo have no probe sequence; the others list every slot of one period in probe
  // order.
  if (setup_.Scheme == TScheme::Chaining || setup_.Scheme == TScheme::Cuckoo) return slots;
  const TPath p = PathIn(g_, Cut(key));
  for (int i = 0; i < p.Period; ++i) slots.push_back(SlotOfProbe(g_, p, i));
  return slots;
}

int TOtherTable::ReachOf(std::string_view key) const {
  switch (setup_.Scheme) {
    // How many distinct slots the key's probes can reach: the double-hash period, the quadratic
    // reach, two cuckoo homes, or one chain slot.
    case TScheme::Double: return m_ / std::gcd(StepOf(key), m_);
    case TScheme::Quadratic: return QuadraticReach(setup_.C1, setup_.C2, m_);
    case TScheme::Cuckoo: return 2;
    case TScheme::Chaining: return 1;
    default: return m_;
  }
}

const TCell& TOtherTable::Cell(int table, int slot) const {
  if (setup_.Scheme == TScheme::Chaining) throw std::logic_error("a chaining table has no cells");
  // Table 1 exists only for cuckoo; cuckoo table t is stored at offset t·m_.
  if (slot < 0 || slot >= m_ || table < 0 || table > (setup_.Scheme == TScheme::Cuckoo ? 1 : 0))
    throw std::out_of_range("no such slot");
  return g_.Cells[static_cast<std::size_t>(table * m_ + slot)];
}

std::vector<std::string> TOtherTable::Chain(int slot) const {
  std::vector<std::string> keys;
  // Keys from head to tail, the order a search compares them in; empty for other schemes.
  if (setup_.Scheme != TScheme::Chaining) return keys;
  if (slot < 0 || slot >= m_) throw std::out_of_range("no such slot");
  for (int n = g_.Heads[static_cast<std::size_t>(slot)]; n >= 0; n = g_.Nodes[static_cast<std::size_t>(n)].Next)
    keys.push_back(g_.Nodes[static_cast<std::size_t>(n)].Key);
  return keys;
}

int TOtherTable::ChainLength(int slot) const {
  if (setup_.Scheme != TScheme::Chaining) return 0;
  if (slot < 0 || slot >= m_) throw std::out_of_range("no such slot");
  int length = 0;
  for (int n = g_.Heads[static_cast<std::size_t>(slot)]; n >= 0; n = g_.Nodes[static_cast<std::size_t>(n)].Next)
    ++length;
  return length;
}

// ---- what successful searches cost

void TOtherTable::AddCost(int c) {
  costSum_ += c;
  costSquares_ += static_cast<std::int64_t>(c) * c;
  // Once longest_ is stale it is left alone, and LongestSearch rescans instead.
  if (!longestStale_) longest_ = std::max(longest_, c);
}

// forGood is false when the same key's cost is re-added elsewhere (a displacement or a kick).
// Removing the current longest for good marks it stale, since no other key may have that cost.
void TOtherTable::RemoveCost(int c, bool forGood) {
  costSum_ -= c;
  costSquares_ -= static_cast<std::int64_t>(c) * c;
  if (forGood && c == longest_) longestStale_ = true;
}

int TOtherTable::LongestSearch() const {
  if (count_ == 0) return 0;
  // Cuckoo costs are 1 or 2 by table, so the longest follows from whether any key is in table 2.
  if (setup_.Scheme == TScheme::Cuckoo) return inSecond_ > 0 ? 2 : 1;
  // The rescan result is cached until the next removal for good of a longest cost.
  if (longestStale_) {
    int longest = 0;
    if (setup_.Scheme == TScheme::Chaining) {
      for (int s = 0; s < m_; ++s) longest = std::max(longest, ChainLength(s));
    } else {
      for (const TCell& c : g_.Cells)
        if (c.State == TCellState::Full) longest = std::max(longest, c.Probe + 1);
    }
    longest_ = longest;
    longestStale_ = false;
  }
  return longest_;
}

void TOtherTable::Recount() {
  costSum_ = costSquares_ = 0;
  longest_ = 0;
  longestStale_ = false;
  inSecond_ = 0;
  // In a chain the key at position p costs p compares.
  if (setup_.Scheme == TScheme::Chaining) {
    for (int s = 0; s < m_; ++s) {
      int position = 0;
      for (int n = g_.Heads[static_cast<std::size_t>(s)]; n >= 0; n = g_.Nodes[static_cast<std::size_t>(n)].Next)
        AddCost(++position);
    }
    return;
  }
  for (std::size_t k = 0; k < g_.Cells.size(); ++k) {
    const TCell& c = g_.Cells[k];
    if (c.State != TCellState::Full) continue;
    // A cell costs Probe + 1. For cuckoo, Probe holds the table index, so the cost is 1 or 2.
    AddCost(c.Probe + 1);
    if (setup_.Scheme == TScheme::Cuckoo && c.Probe == 1) ++inSecond_;
  }
}

void TOtherTable::SetCounters(const TCounters& c) {
  // Puts back a snapshot from Counters(), taken before a rebuild that did not fit.
  costSum_ = c.Sum;
  costSquares_ = c.Squares;
  longest_ = c.Longest;
  longestStale_ = c.Stale;
  inSecond_ = c.InSecond;
}

bool TOtherTable::GrowthDue() const {
  // Tests the load the add would make. Example: m = 11, 8 keys and a threshold of 0.75 give 9/11 ≈
  // 0.82 > 0.75, so the table grows first.
  return setup_.GrowAt &&
         static_cast<double>(count_ + 1) / static_cast<double>(SlotCount()) > *setup_.GrowAt;
}

// ---- the public operations

TTableTrace TOtherTable::Add(std::string_view key) { return Traced(TTableOp::Add, key); }

TTableTrace TOtherTable::Delete(std::string_view key) { return Traced(TTableOp::Delete, key); }

TTableTrace TOtherTable::Find(std::string_view key) const {
  // Find records its events without changing the table.
  TTableTrace t = TraceHead(TTableOp::Find, key);
  TRecord rec{t.Cost, t.Events};
  t.Outcome = FindWith(Cut(key), rec, t);
  return t;
}

TTableTrace TOtherTable::TraceHead(TTableOp op, std::string_view key) const {
  // The head holds the size before the operation, so a trace of an add that grows still starts
  // from the old m.
  TTableTrace t;
  t.Op = op;
  t.Key = std::string(Cut(key));
  t.Scheme = setup_.Scheme;
  t.Home = setup_.Home;
  t.C1 = setup_.C1;
  t.C2 = setup_.C2;
  t.Size = m_;
  // A GrowAt of 0 in the trace means no growth.
  t.GrowAt = setup_.GrowAt.value_or(0);
  return t;
}

TTableTrace TOtherTable::Traced(TTableOp op, std::string_view key) {
  TTableTrace t = TraceHead(op, key);
  TRecord rec{t.Cost, t.Events};
  // Traced is only given Add or Delete; any other op goes to DeleteWith.
  t.Outcome = op == TTableOp::Add ? AddWith(Cut(key), rec, t) : DeleteWith(Cut(key), rec, t);
  return t;
}

TTableOutcome TOtherTable::Add(std::string_view key, TOpCost& cost) {
  // Counting only: where is filled but dropped.
  TCountOnly rec{cost};
  TWhere where;
  return AddWith(Cut(key), rec, where);
}

TTableOutcome TOtherTable::Find(std::string_view key, TOpCost& cost) const {
  TCountOnly rec{cost};
  TWhere where;
  return FindWith(Cut(key), rec, where);
}

TTableOutcome TOtherTable::Delete(std::string_view key, TOpCost& cost) {
  TCountOnly rec{cost};
  TWhere where;
  return DeleteWith(Cut(key), rec, where);
}

// ---- open addressing

namespace {

// A walk's looks and compares, counted in locals (a loop that adds to the
// cost in memory at every step waits on its own stores) and added at its end.
template <class R>
void Tally(R& rec, int looks, int compared) {
  // Each look is counted both as a slot and as a probe; Compared counts only full slots whose key
  // was compared.
  rec.Cost.Slots += looks;
  rec.Cost.Probes += looks;
  rec.Cost.Compared += compared;
}

// The add's own key, after a growth, into the grown table.
template <class R>
void TellPlace(R& rec, std::string_view key, int size) {
  // Marks where the trace of the add's own key resumes in the grown table of `size` slots.
  rec.Event([&] {
    TTableEvent e;
    e.Kind = TEventKind::Place;
    e.Carried = std::string(key);
    e.Size = size;
    return e;
  });
}

}  // namespace

// Looks along the path in the main grid: to the key, to a free slot, or
// through a whole period. The look at the key gets `onKey` as its act.
template <class R>
TOtherTable::TWalk TOtherTable::OpenWalk(std::string_view key, const TPath& p, TLookAct onKey, R& rec) const {
  // Deleted slots are passed, and the first is remembered for reuse by an add. A free slot ends
  // the search with the key absent, and a matching full slot ends it with onKey. When neither
  // comes within one period, w keeps its defaults and a PathEnd event closes the walk.
  TWalk w;
  int compared = 0;
  for (int i = 0; i < p.Period; ++i) {
    const int s = SlotOfProbe(g_, p, i);
    const TCell& c = g_.Cells[static_cast<std::size_t>(s)];
    TLookAct act = TLookAct::Pass;
    if (c.State == TCellState::Free) {
      act = TLookAct::Absent;
    } else if (c.State == TCellState::Deleted) {
      act = TLookAct::PassDeleted;
      if (w.Deleted < 0) {
        w.Deleted = s;
        w.DeletedProbe = i;
      }
    } else {
      ++compared;
      // onKey is Duplicate for an add, Found for a find, and Removed for a delete.
      if (c.Key == key) act = onKey;
    }
    rec.Event([&] {
      TTableEvent e = LookAt(p, i, s, c);
      e.Act = act;
      // Next is shown only for a pass that still has a probe left.
      if ((act == TLookAct::Pass || act == TLookAct::PassDeleted) && i + 1 < p.Period)
        e.Next = SlotOfProbe(g_, p, i + 1);
      return e;
    });
    if (act == TLookAct::Absent) {
      w.Free = s;
      w.FreeProbe = i;
      Tally(rec, i + 1, compared);
      return w;
    }
    if (act == onKey) {
      w.At = s;
      Tally(rec, i + 1, compared);
      return w;
    }
  }
  Tally(rec, p.Period, compared);
  rec.Event([&] {
    TTableEvent e;
    e.Kind = TEventKind::PathEnd;
    e.Size = g_.M;
    e.Home = p.Home;
    e.Value = p.Value;
    e.Step = p.Step;
    // For quadratic probing the slots reached can be fewer than the period, so the event counts
    // the distinct ones.
    e.Count = setup_.Scheme == TScheme::Quadratic ? QuadraticReach(setup_.C1, setup_.C2, g_.M) : p.Period;
    return e;
  });
  return w;
}

TTableEvent TOtherTable::LookAt(const TPath& p, int i, int s, const TCell& c) const {
  TTableEvent e;
  e.Kind = TEventKind::Look;
  e.Slot = s;
  e.Probe = i;
  e.Held = c.State;
  if (c.State != TCellState::Free) {
    e.Key = c.Key;
    e.Distance = c.Probe;
  }
  e.Home = p.Home;
  e.Value = p.Value;
  e.Step = p.Step;
  e.Size = g_.M;
  return e;
}

// Into the first free slot of its path in grid g (which has no deleted
// slots: a rebuilt or grown one); false when the path has none.
template <class R>
bool TOtherTable::OpenPlace(TGrid& g, const std::string& key, R& rec, bool rebuild, TWhere* where) {
  // Used on a freshly built grid, whether in growth or for the add's own key after it, where any
  // non-full cell is free. The key is stored with Probe = i, its distance along the path. Rebuild
  // looks go to RebuildProbes instead of the add's own probes.
  const TPath p = PathIn(g, key);
  const auto tally = [&](int looks) {
    if (rebuild) {
      rec.Cost.RebuildProbes += looks;
    } else {
      Tally(rec, looks, 0);
    }
  };
  for (int i = 0; i < p.Period; ++i) {
    const int s = SlotOfProbe(g, p, i);
    TCell& c = g.Cells[static_cast<std::size_t>(s)];
    const bool free = c.State != TCellState::Full;
    rec.Event([&] {
      TTableEvent e;
      e.Kind = TEventKind::Look;
      e.InRebuild = rebuild;
      e.Slot = s;
      e.Probe = i;
      e.Held = c.State;
      if (c.State != TCellState::Free) {
        e.Key = c.Key;
        e.Distance = c.Probe;
      }
      e.Home = p.Home;
      e.Value = p.Value;
      e.Step = p.Step;
      e.Size = g.M;
      e.Act = free ? TLookAct::Store : TLookAct::Pass;
      if (!free && i + 1 < p.Period) e.Next = SlotOfProbe(g, p, i + 1);
      return e;
    });
    if (free) {
      c = TCell{TCellState::Full, p.Home, i, key};
      if (where != nullptr) where->At = s;
      tally(i + 1);
      return true;
    }
  }
  tally(p.Period);
  rec.Event([&] {
    TTableEvent e;
    e.Kind = TEventKind::PathEnd;
    e.InRebuild = rebuild;
    e.Size = g.M;
    e.Home = p.Home;
    e.Value = p.Value;
    e.Step = p.Step;
    e.Count = setup_.Scheme == TScheme::Quadratic ? QuadraticReach(setup_.C1, setup_.C2, g.M) : p.Period;
    return e;
  });
  return false;
}

// Order: search first (a duplicate ends the add), then growth if due, else the first deleted slot
// on the path, else the free slot that ended the walk. A growth that fails falls through to those
// branches in the old grid.
template <class R>
TTableOutcome TOtherTable::OpenAdd(std::string_view key, R& rec, TWhere& where) {
  const TPath p = PathIn(g_, key);
  const TWalk w = OpenWalk(key, p, TLookAct::Duplicate, rec);
  if (w.At >= 0) {
    where.At = w.At;
    return TTableOutcome::Duplicate;
  }
  // Snapshot taken before growth and placement, so SearchProbes is the unsuccessful search alone.
  rec.Cost.SearchProbes = rec.Cost.Probes;
  if (GrowthDue() && Grow(rec)) {
    TellPlace(rec, key, m_);
    // After growth the add walks afresh in the new grid. NoRoom means the key's path there had no
    // free slot; count_ is not changed.
    if (!OpenPlace(g_, std::string(key), rec, false, &where)) return TTableOutcome::NoRoom;
  } else if (w.Deleted >= 0) {
    // A deleted slot comes before the free slot on the path, so the key is stored nearer its home
    // and the mark is used up.
    TCell& c = g_.Cells[static_cast<std::size_t>(w.Deleted)];
    rec.Event([&] {
      TTableEvent e;
      e.Kind = TEventKind::StoreDeleted;
      e.Slot = w.Deleted;
      e.Probe = w.DeletedProbe;
      e.Key = c.Key;
      e.Size = m_;
      return e;
    });
    c = TCell{TCellState::Full, p.Home, w.DeletedProbe, std::string(key)};
    --deleted_;
    where.At = w.Deleted;
  } else if (w.Free >= 0) {
    // The walk's last look found the free slot; its act becomes Store now that the key goes there.
    rec.Patch([](TTableEvent& e) { e.Act = TLookAct::Store; });
    g_.Cells[static_cast<std::size_t>(w.Free)] = TCell{TCellState::Full, p.Home, w.FreeProbe, std::string(key)};
    where.At = w.Free;
  } else {
    // The whole period was full or deleted with no deleted slot: the key cannot be placed.
    return TTableOutcome::NoRoom;
  }
  ++count_;
  // The stored key costs its distance + 1 for a later successful search.
  AddCost(g_.Cells[static_cast<std::size_t>(where.At)].Probe + 1);
  return TTableOutcome::Stored;
}

// ---- Robin Hood

template <class R>
TOtherTable::TWalk TOtherTable::RobinWalk(std::string_view key, const TPath& p, TLookAct onKey, R& rec) const {
  // Ends at a free slot, at the key, or at a key nearer its home than i (Poorer). The Robin Hood
  // order means the key would have taken that slot, so it is not in the table. w.Free is then the
  // slot the key would go to, full or not.
  TWalk w;
  int compared = 0;
  for (int i = 0; i < m_; ++i) {
    const int s = SlotOfProbe(g_, p, i);
    const TCell& c = g_.Cells[static_cast<std::size_t>(s)];
    TLookAct act = TLookAct::Pass;
    if (c.State == TCellState::Free) {
      act = TLookAct::Absent;
    } else {
      ++compared;
      if (c.Key == key) act = onKey;
      else if (c.Probe < i) act = TLookAct::Poorer;
    }
    rec.Event([&] {
      TTableEvent e = LookAt(p, i, s, c);
      e.Act = act;
      e.CarriedDistance = i;
      if (act == TLookAct::Pass && i + 1 < m_) e.Next = SlotOfProbe(g_, p, i + 1);
      return e;
    });
    // Only a plain pass continues; each other act ends the walk.
    if (act == TLookAct::Pass) continue;
    if (act == onKey) {
      w.At = s;
    } else {
      w.Free = s;  // the slot the key would go to
      w.FreeProbe = i;
    }
    Tally(rec, i + 1, compared);
    return w;
  }
  Tally(rec, m_, compared);
  return w;  // a full table with no key nearer its home: the key is not there
}

// Carries key (at distance `dist` from `home`) on from `slot` in grid g,
// taking the slot of any key nearer its home, to the first free slot. The
// look at `slot` itself was made by the caller when `looked`. g has a free
// slot.
template <class R>
void TOtherTable::RobinPlace(TGrid& g, TCell carried, int slot, bool looked, R& rec, bool rebuild,
                             TWhere* where) {
  // At each slot: a non-full cell takes the carried key; a resident nearer its home (smaller
  // distance) swaps with it and is carried on; an equal or farther one is passed. Distances grow
  // by one a step. When looked is set, the first slot's Look is patched rather than told again and
  // is not counted as a look.
  int s = slot;
  bool first = true;
  // The key first carried is the add's own; once it has a slot, the keys
  // carried on are others, and it is never displaced again in this walk.
  bool own = where != nullptr;
  int looks = 0, shifts = 0;
  const auto tally = [&] {
    rec.Cost.Shifts += shifts;
    if (rebuild) {
      rec.Cost.RebuildProbes += looks;
    } else {
      Tally(rec, looks, 0);
    }
  };
  for (int steps = 0; steps < g.M; ++steps) {
    TCell& c = g.Cells[static_cast<std::size_t>(s)];
    const bool fresh = !(first && looked);
    looks += fresh;
    // Ties pass, so keys of equal distance keep their order.
    const TLookAct act = c.State != TCellState::Full ? TLookAct::Store
                         : c.Probe < carried.Probe   ? TLookAct::Displace
                                                     : TLookAct::Pass;
    const auto event = [&] {
      TTableEvent e;
      e.Kind = TEventKind::Look;
      e.InRebuild = rebuild;
      e.Slot = s;
      e.Probe = carried.Probe;
      e.Held = c.State;
      if (c.State == TCellState::Full) {
        e.Key = c.Key;
        e.Distance = c.Probe;
      }
      e.Carried = carried.Key;
      e.CarriedDistance = carried.Probe;
      e.Home = carried.Home;
      e.Value = HomeValue(setup_.Home, carried.Key);
      e.Size = g.M;
      e.Act = act;
      e.Next = act == TLookAct::Store ? -1 : (s + 1) % g.M;
      return e;
    };
    if (fresh) {
      rec.Event(event);
    } else {
      rec.Patch([&](TTableEvent& e) {
        const TTableEvent made = event();
        e.Act = made.Act;
        e.Next = made.Next;
        e.Carried = made.Carried;
      });
    }
    first = false;
    if (act == TLookAct::Store) {
      // where gets the slot of the add's own key the first time it is placed, by store or by
      // displacement.
      if (own) where->At = s;
      AddCost(carried.Probe + 1);
      c.State = TCellState::Full;
      c.Home = carried.Home;
      c.Probe = carried.Probe;
      c.Key.swap(carried.Key);
      tally();
      return;
    }
    if (act == TLookAct::Displace) {
      if (own) where->At = s;
      own = false;
      ++shifts;
      // The displaced key's cost comes off without marking longest stale; it is added again where
      // the key lands.
      RemoveCost(c.Probe + 1, false);
      AddCost(carried.Probe + 1);
      // Member by member: a string's own swap moves no characters.
      c.Key.swap(carried.Key);
      std::swap(c.Home, carried.Home);
      std::swap(c.Probe, carried.Probe);  // the displaced key's cost is added where it lands
    }
    // Robin Hood always steps linearly, wrapping at the end.
    s = s + 1 == g.M ? 0 : s + 1;
    ++carried.Probe;
  }
  // Reached only after g.M steps without a store.
  tally();
}

template <class R>
TTableOutcome TOtherTable::RobinAdd(std::string_view key, R& rec, TWhere& where) {
  const TPath p = PathIn(g_, key);
  const TWalk w = RobinWalk(key, p, TLookAct::Duplicate, rec);
  if (w.At >= 0) {
    where.At = w.At;
    return TTableOutcome::Duplicate;
  }
  // Snapshot taken before growth and placement, so SearchProbes is the unsuccessful search alone.
  rec.Cost.SearchProbes = rec.Cost.Probes;
  if (GrowthDue() && Grow(rec)) {
    TellPlace(rec, key, m_);
    // After growth the key starts at its new home at distance 0, and no look there has been made
    // yet.
    RobinPlace(g_, TCell{TCellState::Full, PathIn(g_, key).Home, 0, std::string(key)},
               PathIn(g_, key).Home, false, rec, false, &where);
  } else if (count_ == m_) {
    rec.Event([&] {
      TTableEvent e;
      e.Kind = TEventKind::TableFull;
      e.Size = m_;
      return e;
    });
    return TTableOutcome::NoRoom;
  } else {
    // Continues from the slot where the search stopped, with the distance it had reached; that
    // look was already made.
    RobinPlace(g_, TCell{TCellState::Full, p.Home, w.FreeProbe, std::string(key)}, w.Free, true, rec, false,
               &where);
  }
  ++count_;
  return TTableOutcome::Stored;
}

// ---- chaining

template <class R>
TOtherTable::TWalk TOtherTable::ChainWalk(std::string_view key, TLookAct onKey, R& rec) const {
  TWalk w;
  const TPath p = PathIn(g_, key);
  w.Slot = p.Home;
  // The home slot counts as one slot; each chain node compared then counts as a probe and a
  // compare.
  ++rec.Cost.Slots;
  rec.Event([&] {
    TTableEvent e;
    e.Kind = TEventKind::ChainSlot;
    e.Slot = p.Home;
    e.Home = p.Home;
    e.Value = p.Value;
    e.Size = m_;
    // Counting the chain walks it once more, but only when events are recorded.
    e.Count = ChainLength(p.Home);
    return e;
  });
  int position = 0;
  for (int n = g_.Heads[static_cast<std::size_t>(p.Home)]; n >= 0;) {
    const TNode& node = g_.Nodes[static_cast<std::size_t>(n)];
    ++position;
    const bool hit = node.Key == key;
    rec.Event([&] {
      TTableEvent e;
      e.Kind = TEventKind::Node;
      e.Act = hit ? onKey : TLookAct::Pass;
      e.Slot = p.Home;
      e.Probe = position;
      e.Key = node.Key;
      e.Size = m_;
      return e;
    });
    // FreeProbe is the key's 1-based position; w.Prev is the node before it, for unlinking.
    if (hit) {
      w.At = n;
      w.FreeProbe = position;
      rec.Cost.Compared += position;
      rec.Cost.Probes += position;
      return w;
    }
    w.Prev = n;
    n = node.Next;
  }
  rec.Cost.Compared += position;
  rec.Cost.Probes += position;
  rec.Event([&] {
    TTableEvent e;
    e.Kind = TEventKind::ChainEnd;
    e.Act = TLookAct::Absent;
    e.Slot = p.Home;
    e.Probe = position + 1;
    e.Size = m_;
    return e;
  });
  // A miss in a chain of length L costs L probes; the new key would go to position L + 1.
  w.FreeProbe = position + 1;
  return w;
}

template <class R>
TTableOutcome TOtherTable::ChainAdd(std::string_view key, R& rec, TWhere& where) {
  const TWalk w = ChainWalk(key, TLookAct::Duplicate, rec);
  where.At = w.Slot;
  where.Position = w.FreeProbe;
  if (w.At >= 0) return TTableOutcome::Duplicate;
  // Snapshot taken before growth, so SearchProbes is the unsuccessful search alone.
  rec.Cost.SearchProbes = rec.Cost.Probes;
  if (GrowthDue() && Grow(rec)) {
    TellPlace(rec, key, m_);
    // After growth the key's home and chain length are taken from the new grid, and its slot and
    // chain end are told directly, without a new walk.
    const TPath p = PathIn(g_, key);
    where.At = p.Home;
    where.Position = ChainLength(p.Home) + 1;
    ++rec.Cost.Slots;
    rec.Event([&] {
      TTableEvent e;
      e.Kind = TEventKind::ChainSlot;
      e.Slot = p.Home;
      e.Home = p.Home;
      e.Value = p.Value;
      e.Size = m_;
      e.Count = where.Position - 1;
      return e;
    });
    rec.Event([&] {
      TTableEvent e;
      e.Kind = TEventKind::ChainEnd;
      e.Act = TLookAct::Store;
      e.Slot = p.Home;
      e.Probe = where.Position;
      e.Size = m_;
      return e;
    });
  } else {
    // Without growth, the walk's ChainEnd becomes the store.
    rec.Patch([](TTableEvent& e) { e.Act = TLookAct::Store; });
  }
  ChainAppend(g_, std::string(key), where.At);
  ++count_;
  // The key's cost is its position in the chain, e.g. 4 when appended to a chain of 3.
  AddCost(where.Position);
  return TTableOutcome::Stored;
}

// Appends key at the end of a chain of grid g.
void TOtherTable::ChainAppend(TGrid& g, std::string key, int slot) {
  std::int32_t n;
  // A node freed by a delete is reused before Nodes grows; Tails makes the append independent of
  // the chain's length.
  if (!g.Spare.empty()) {
    n = g.Spare.back();
    g.Spare.pop_back();
    g.Nodes[static_cast<std::size_t>(n)] = TNode{std::move(key), -1};
  } else {
    n = static_cast<std::int32_t>(g.Nodes.size());
    g.Nodes.push_back(TNode{std::move(key), -1});
  }
  const auto s = static_cast<std::size_t>(slot);
  // An empty chain gets the node as its head too.
  if (g.Tails[s] < 0) {
    g.Heads[s] = n;
  } else {
    g.Nodes[static_cast<std::size_t>(g.Tails[s])].Next = n;
  }
  g.Tails[s] = n;
}

// ---- cuckoo

template <class R>
TOtherTable::TWalk TOtherTable::CuckooWalk(std::string_view key, TLookAct onKey, R& rec) const {
  TWalk w;
  std::uint32_t values[2];
  // Both homes are kept in w so that CuckooPlace can use them without looking again.
  const int homes[2] = {CuckooHome(generation_, 0, m_, key, &values[0]),
                        CuckooHome(generation_, 1, m_, key, &values[1])};
  w.Homes[0] = homes[0];
  w.Homes[1] = homes[1];
  for (int t = 0; t < 2; ++t) {
    const TCell& c = g_.Cells[static_cast<std::size_t>(t * m_ + homes[t])];
    ++rec.Cost.Slots;
    ++rec.Cost.Probes;
    // A miss in table 0 passes on, PassFree when that cell is empty; a miss in table 1 ends the
    // search as Absent.
    TLookAct act = t == 0 ? TLookAct::Pass : TLookAct::Absent;
    if (c.State == TCellState::Full) {
      ++rec.Cost.Compared;
      if (c.Key == key) act = onKey;
    } else if (t == 0) {
      act = TLookAct::PassFree;
    }
    rec.Event([&] {
      TTableEvent e;
      e.Kind = TEventKind::Look;
      e.Act = act;
      e.Table = static_cast<std::uint8_t>(t);
      e.Slot = homes[t];
      e.Held = c.State;
      if (c.State == TCellState::Full) e.Key = c.Key;
      e.Home = homes[t];
      e.Value = values[t];
      e.Size = m_;
      e.Count = generation_;
      // The first look points on to table 1 unless it found the key.
      if (t == 0 && act != onKey) {
        e.Next = homes[1];
        e.NextTable = 1;
      }
      return e;
    });
    if (act == onKey) {
      w.At = homes[t];
      w.Table = t;
      return w;
    }
  }
  return w;
}

// Places key in grid g with function set `generation`: into its slot in
// the first table if free, else its slot in the second if free, else by
// evictions from the first, at most kicks_ of them. `looked`: the two
// slots the add's search has looked at already, or none. An add's swaps go to kickPath_. False when
// the kicks run out: `homeless` holds the key left without a slot.
template <class R>
bool TOtherTable::CuckooPlace(TGrid& g, int generation, std::string_view key, R& rec, bool rebuild,
                              const int* looked, TCell& homeless, TWhere* where) {
  // Only an add's own swaps are logged, so UndoKicks can reverse them; a rebuild's are not.
  if (!rebuild) kickPath_.clear();
  const auto cell = [&](int t, int s) -> TCell& { return g.Cells[static_cast<std::size_t>(t * g.M + s)]; };
  const auto look = [&] {
    // A look counts toward rebuild probes or toward the add's probes and slots.
    ++(rebuild ? rec.Cost.RebuildProbes : rec.Cost.Probes);
    if (!rebuild) ++rec.Cost.Slots;
  };
  const auto event = [&](int t, int s, std::string_view carried, TLookAct act, int kicks) {
    rec.Event([&] {
      const TCell& c = cell(t, s);
      TTableEvent e;
      e.Kind = TEventKind::Look;
      e.Act = act;
      e.InRebuild = rebuild;
      e.Table = static_cast<std::uint8_t>(t);
      e.Slot = s;
      e.Probe = kicks;
      e.Held = c.State;
      if (c.State == TCellState::Full) e.Key = c.Key;
      e.Carried = std::string(carried);
      e.Home = s;
      e.Value = HomeValue(setup_.Home, carried, CuckooSalt(generation, t));
      e.Size = g.M;
      e.Count = generation;
      if (act == TLookAct::Kick) {
        e.NextTable = static_cast<std::uint8_t>(1 - t);
        e.Next = CuckooHome(generation, 1 - t, g.M, c.Key);
      } else if (act == TLookAct::Pass && t == 0 && kicks == 0) {
        e.NextTable = 1;
        e.Next = CuckooHome(generation, 1, g.M, carried);
      }
      return e;
    });
  };
  // Whether the key carried is the add's own, and where that one is.
  bool own = where != nullptr;
  int ownT = -1, ownS = -1;
  // store sets Home to the slot and Probe to the table index, so the key's cost is table + 1.
  const auto store = [&](int t, int s, TCell carried) {
    carried.State = TCellState::Full;
    carried.Home = s;
    carried.Probe = t;
    if (own) {
      where->At = ownS = s;
      where->Table = ownT = t;
    }
    AddCost(t + 1);
    if (t == 1) ++inSecond_;
    cell(t, s) = std::move(carried);
  };

  int homes[2];
  if (looked) {
    homes[0] = looked[0];
    homes[1] = looked[1];
  } else {
    homes[0] = CuckooHome(generation, 0, g.M, key);
    homes[1] = CuckooHome(generation, 1, g.M, key);
  }
  for (int t = 0; t < 2; ++t) {
    // With looked set, the walk already counted and told these two looks; only a Store is told
    // here.
    if (!looked) look();
    TCell& c = cell(t, homes[t]);
    if (c.State != TCellState::Full) {
      event(t, homes[t], key, TLookAct::Store, 0);
      // Most adds end here: the key's bytes go straight into the slot.
      c.State = TCellState::Full;
      c.Home = homes[t];
      c.Probe = t;
      c.Key.assign(key);
      if (own) {
        where->At = homes[t];
        where->Table = t;
      }
      AddCost(t + 1);
      if (t == 1) ++inSecond_;
      return true;
    }
    if (!looked) event(t, homes[t], key, TLookAct::Pass, 0);
  }
  // The key takes its first slot by force. Kick 0 adds no look, since that slot was just looked
  // at.
  TCell carried{TCellState::Full, 0, 0, std::string(key)};
  // Both full: the key takes its first slot, and each key evicted goes to
  // its slot in the other table.
  int t = 0, s = homes[0];
  for (int kicks = 0;; ++kicks) {
    if (kicks > 0) look();
    if (cell(t, s).State != TCellState::Full) {
      event(t, s, carried.Key, TLookAct::Store, kicks);
      store(t, s, std::move(carried));
      return true;
    }
    // After KickBound evictions the carried key is left without a slot.
    if (kicks == KickBound(g.M)) {
      event(t, s, carried.Key, TLookAct::Pass, kicks);
      break;
    }
    event(t, s, carried.Key, TLookAct::Kick, kicks + 1);
    ++rec.Cost.Kicks;
    // Each eviction's slot is logged in order for UndoKicks.
    if (!rebuild) kickPath_.emplace_back(static_cast<std::uint8_t>(t), s);
    TCell& c = cell(t, s);
    RemoveCost(t + 1, false);
    if (t == 1) --inSecond_;
    TCell evicted = std::move(c);
    // own moves to the evicted key only when it is the add's own, which the add placed at (ownT,
    // ownS).
    const bool evictedOwn = t == ownT && s == ownS;
    store(t, s, std::move(carried));
    carried = std::move(evicted);
    own = evictedOwn;
    t = 1 - t;
    // The evicted key goes to its home in the other table under the same functions.
    s = CuckooHome(generation, t, g.M, carried.Key);
  }
  rec.Event([&] {
    TTableEvent e;
    e.Kind = TEventKind::KicksOut;
    e.InRebuild = rebuild;
    e.Carried = carried.Key;
    e.Count = KickBound(g.M);
    e.Size = g.M;
    return e;
  });
  homeless = std::move(carried);
  return false;
}

// Puts the main grid back as it was before the last add's swaps, with
// `homeless` the key that was left over.
void TOtherTable::UndoKicks(TCell homeless) {
  // Swaps back along the logged path from the end. Example: x evicts y at (0, a), y evicts z at
  // (1, b), and z is left over. Undo puts z back at (1, b) carrying y, then y back at (0, a)
  // carrying x, which leaves the table. Recount then redoes the counters the kicks changed.
  TCell carried = std::move(homeless);
  for (auto k = kickPath_.rbegin(); k != kickPath_.rend(); ++k) {
    TCell& c = g_.Cells[static_cast<std::size_t>(k->first * m_ + k->second)];
    std::swap(c, carried);
    c.Home = k->second;
    c.Probe = k->first;
  }
  kickPath_.clear();
  Recount();
}

// Order: search, growth if due, placement; then, if the kicks run out, rebuilds with new functions
// at the current size, and with growth on at each larger size up to MaxGrownSize.
template <class R>
TTableOutcome TOtherTable::CuckooAdd(std::string_view key, R& rec, TWhere& where) {
  const TWalk w = CuckooWalk(key, TLookAct::Duplicate, rec);
  if (w.At >= 0) {
    where.At = w.At;
    where.Table = w.Table;
    return TTableOutcome::Duplicate;
  }
  rec.Cost.SearchProbes = rec.Cost.Probes;
  // After growth the homes seen by the search belong to the old grid, so they are not passed on.
  const bool grown = GrowthDue() && Grow(rec);
  if (grown) TellPlace(rec, key, m_);
  TCell homeless;
  if (CuckooPlace(g_, generation_, key, rec, false, grown ? nullptr : w.Homes, homeless, &where)) {
    ++count_;
    return TTableOutcome::Stored;
  }
  // The kicks ran out: rebuild with new functions, at this size and then,
  // with growth on, at larger ones. Every attempt is bounded, and so is
  // their number.
  int size = m_;
  int generation = generation_;
  for (;;) {
    for (int attempt = 0; attempt < CuckooRebuilds; ++attempt) {
      ++rec.Cost.Rebuilds;
      ++generation;
      rec.Event([&] {
        TTableEvent e;
        e.Kind = TEventKind::NewFunctions;
        e.Count = generation;
        e.Size = size;
        e.Carried = homeless.Key;
        return e;
      });
      // The left-over key is placed as the extra key of the rebuild; every key already in the grid
      // goes in with it.
      if (RebuildCuckoo(size, generation, &homeless, rec)) {
        ++count_;
        // Where the rebuild put the key: one of its two slots.
        where.At = CuckooHome(generation_, 0, m_, key);
        where.Table = 0;
        // Table 0 starts at offset 0, so its home indexes Cells directly; otherwise the key is in
        // table 1.
        if (g_.Cells[static_cast<std::size_t>(where.At)].Key != key) {
          where.At = CuckooHome(generation_, 1, m_, key);
          where.Table = 1;
        }
        return TTableOutcome::Stored;
      }
    }
    // Without growth only one size is tried; with it, sizes grow until GrownSize would pass
    // MaxGrownSize.
    if (!setup_.GrowAt || GrownSize(size) > MaxGrownSize) break;
    ++rec.Cost.Growths;
    const int to = GrownSize(size);
    rec.Event([&] {
      TTableEvent e;
      e.Kind = TEventKind::Grow;
      e.Size = size;
      e.NewSize = to;
      e.Count = count_ + 1;
      // A cuckoo table of `to` has 2·to slots.
      e.Load = static_cast<double>(count_ + 1) / (2.0 * to);
      e.Carried = homeless.Key;
      return e;
    });
    size = to;
  }
  // Every rebuild failed and none replaced the grid, so undoing the kicks returns the table to its
  // state before the add.
  UndoKicks(std::move(homeless));
  rec.Event([&] {
    TTableEvent e;
    e.Kind = TEventKind::GiveUp;
    e.Carried = std::string(key);
    e.Size = m_;
    e.NewSize = size;
    // Count is the number of new function sets tried.
    e.Count = generation - generation_;
    return e;
  });
  where = TWhere{};
  return TTableOutcome::Failed;
}

// Every key of the main grid, and `extra`, into a new grid of `size` with
// function set `generation`; the main grid is replaced only when all fit.
template <class R>
bool TOtherTable::RebuildCuckoo(int size, int generation, const TCell* extra, R& rec) {
  // Counters are zeroed while keys go into the new grid. On failure the snapshot is put back and
  // g_ stays as it was; on success the new grid replaces it and Recount recounts.
  TGrid g;
  Reset(g, size);
  const TCounters before = Counters();
  SetCounters({});
  bool ok = true;
  TCell left;
  for (int t = 0; t < 2 && ok; ++t)
    for (int s = 0; s < m_ && ok; ++s) {
      const TCell& c = g_.Cells[static_cast<std::size_t>(t * m_ + s)];
      // Keys go in table by table, slot by slot, and the first one that cannot be placed stops the
      // rebuild.
      if (c.State == TCellState::Full) ok = MoveInto(g, generation, c.Key, t, s, rec, left);
    }
  // The extra key comes last; its Move event has slot −1, since it is in no slot of the main grid.
  if (ok && extra != nullptr) ok = MoveInto(g, generation, extra->Key, 0, -1, rec, left);
  if (!ok) {
    SetCounters(before);
    return false;
  }
  g_ = std::move(g);
  m_ = size;
  generation_ = generation;
  Recount();
  return true;
}

template <class R>
bool TOtherTable::MoveInto(TGrid& g, int generation, const std::string& key, int table, int slot, R& rec,
                           TCell& left) {
  // Each key counts as one move; CuckooPlace in rebuild mode logs no kicks and adds its looks to
  // RebuildProbes.
  ++rec.Cost.RebuildMoves;
  rec.Event([&] {
    TTableEvent e;
    e.Kind = TEventKind::Move;
    e.InRebuild = true;
    e.Table = static_cast<std::uint8_t>(table);
    e.Slot = slot;
    e.Key = key;
    e.Size = g.M;
    e.Count = generation;
    return e;
  });
  return CuckooPlace(g, generation, key, rec, true, nullptr, left, nullptr);
}

// ---- growth

// Rebuilds the main grid into one of GrownSize(m) slots, told as it goes;
// false when it cannot grow (at MaxGrownSize, or a key found no room in the
// larger table): then nothing changed and the add goes on where it is.
template <class R>
bool TOtherTable::Grow(R& rec) {
  // The table cannot grow past MaxGrownSize; then only a GrowRefused event is told.
  const int to = GrownSize(m_);
  const double load = static_cast<double>(count_ + 1) / static_cast<double>(SlotCount());
  if (to > MaxGrownSize) {
    rec.Event([&] {
      TTableEvent e;
      e.Kind = TEventKind::GrowRefused;
      e.Size = m_;
      e.NewSize = to;
      e.Count = count_ + 1;
      e.Load = load;
      return e;
    });
    return false;
  }
  ++rec.Cost.Growths;
  rec.Event([&] {
    TTableEvent e;
    e.Kind = TEventKind::Grow;
    e.Size = m_;
    e.NewSize = to;
    e.Count = count_ + 1;
    e.Load = load;
    return e;
  });
  if (setup_.Scheme == TScheme::Cuckoo) {
    int generation = generation_;
    // The first attempt keeps the current function set; each later one moves to a new generation.
    for (int attempt = 0; attempt < CuckooRebuilds; ++attempt) {
      if (attempt > 0) {
        ++rec.Cost.Rebuilds;
        ++generation;
        rec.Event([&] {
          TTableEvent e;
          e.Kind = TEventKind::NewFunctions;
          e.Count = generation;
          e.Size = to;
          return e;
        });
      }
      if (RebuildCuckoo(to, generation, nullptr, rec)) return true;
    }
    rec.Event([&] {
      TTableEvent e;
      e.Kind = TEventKind::RebuildFailed;
      e.Size = m_;
      e.NewSize = to;
      return e;
    });
    return false;
  }

  TGrid g;
  Reset(g, to);
  const TCounters before = Counters();
  SetCounters({});
  bool ok = true;
  // Chains are read head to tail, so keys that share a new chain keep their old order.
  if (setup_.Scheme == TScheme::Chaining) {
    for (int s = 0; s < m_; ++s) {
      int position = 0;
      for (int n = g_.Heads[static_cast<std::size_t>(s)]; n >= 0; n = g_.Nodes[static_cast<std::size_t>(n)].Next) {
        const std::string& key = g_.Nodes[static_cast<std::size_t>(n)].Key;
        ++position;
        ++rec.Cost.RebuildMoves;
        const TPath p = PathIn(g, key);
        rec.Event([&] {
          TTableEvent e;
          e.Kind = TEventKind::Move;
          e.InRebuild = true;
          e.Slot = s;
          e.Probe = position;
          e.Key = key;
          e.Home = p.Home;
          e.Value = p.Value;
          e.Size = to;
          return e;
        });
        ChainAppend(g, key, p.Home);
        rec.Event([&] {
          TTableEvent e;
          e.Kind = TEventKind::ChainEnd;
          e.Act = TLookAct::Store;
          e.InRebuild = true;
          e.Slot = p.Home;
          e.Probe = ChainLengthIn(g, p.Home);
          e.Size = to;
          return e;
        });
      }
    }
  } else {
    for (int s = 0; s < m_ && ok; ++s) {
      const TCell& c = g_.Cells[static_cast<std::size_t>(s)];
      if (c.State != TCellState::Full) continue;
      ++rec.Cost.RebuildMoves;
      const TPath p = PathIn(g, c.Key);
      rec.Event([&] {
        TTableEvent e;
        e.Kind = TEventKind::Move;
        e.InRebuild = true;
        e.Slot = s;
        e.Key = c.Key;
        e.Home = p.Home;
        e.Value = p.Value;
        e.Step = p.Step;
        e.Size = to;
        return e;
      });
      // Robin Hood places every key, since the larger grid has free slots. An open-addressing key
      // fails only when its new path has no free slot, which ends the rebuild.
      if (setup_.Scheme == TScheme::RobinHood) {
        RobinPlace(g, TCell{TCellState::Full, p.Home, 0, c.Key}, p.Home, false, rec, true, nullptr);
      } else {
        ok = OpenPlace(g, c.Key, rec, true, nullptr);
      }
    }
  }
  if (!ok) {
    SetCounters(before);
    rec.Event([&] {
      TTableEvent e;
      e.Kind = TEventKind::RebuildFailed;
      e.Size = m_;
      e.NewSize = to;
      return e;
    });
    return false;
  }
  g_ = std::move(g);
  m_ = to;
  // A rebuilt grid has no deleted marks.
  deleted_ = 0;
  Recount();
  return true;
}

int TOtherTable::ChainLengthIn(const TGrid& g, int slot) {
  int length = 0;
  for (int n = g.Heads[static_cast<std::size_t>(slot)]; n >= 0; n = g.Nodes[static_cast<std::size_t>(n)].Next)
    ++length;
  return length;
}

// ---- the three operations by scheme

template <class R>
TTableOutcome TOtherTable::AddWith(std::string_view key, R& rec, TWhere& where) {
  // Linear, quadratic and double hashing share OpenAdd.
  switch (setup_.Scheme) {
    case TScheme::Chaining: return ChainAdd(key, rec, where);
    case TScheme::RobinHood: return RobinAdd(key, rec, where);
    case TScheme::Cuckoo: return CuckooAdd(key, rec, where);
    default: return OpenAdd(key, rec, where);
  }
}

template <class R>
TTableOutcome TOtherTable::AddWith(std::string_view key, R& rec, TTableTrace& t) {
  TWhere where;
  const TTableOutcome o = AddWith(key, rec, where);
  // Locate copies the slot into the trace only for outcomes that name one.
  Locate(t, where, o);
  return o;
}

template <class R>
TTableOutcome TOtherTable::FindWith(std::string_view key, R& rec, TWhere& where) const {
  TWalk w;
  switch (setup_.Scheme) {
    case TScheme::Chaining:
      // For chaining, At is the home slot and Position is the key's place in its chain, or length
      // + 1 when absent.
      w = ChainWalk(key, TLookAct::Found, rec);
      where.At = w.Slot;
      where.Position = w.FreeProbe;
      return w.At >= 0 ? TTableOutcome::Found : TTableOutcome::Absent;
    case TScheme::RobinHood: w = RobinWalk(key, PathIn(g_, key), TLookAct::Found, rec); break;
    case TScheme::Cuckoo:
      w = CuckooWalk(key, TLookAct::Found, rec);
      where.Table = w.Table;
      break;
    default: w = OpenWalk(key, PathIn(g_, key), TLookAct::Found, rec); break;
  }
  where.At = w.At;
  return w.At >= 0 ? TTableOutcome::Found : TTableOutcome::Absent;
}

template <class R>
TTableOutcome TOtherTable::FindWith(std::string_view key, R& rec, TTableTrace& t) const {
  TWhere where;
  const TTableOutcome o = FindWith(key, rec, where);
  Locate(t, where, o);
  return o;
}

template <class R>
TTableOutcome TOtherTable::DeleteWith(std::string_view key, R& rec, TWhere& where) {
  switch (setup_.Scheme) {
    case TScheme::Chaining: {
      const TWalk w = ChainWalk(key, TLookAct::Removed, rec);
      where.At = w.Slot;
      where.Position = w.FreeProbe;
      if (w.At < 0) return TTableOutcome::Absent;
      TNode& node = g_.Nodes[static_cast<std::size_t>(w.At)];
      const auto s = static_cast<std::size_t>(w.Slot);
      // Unlinking the head moves Heads to the next node.
      if (w.Prev < 0) {
        g_.Heads[s] = node.Next;
      } else {
        g_.Nodes[static_cast<std::size_t>(w.Prev)].Next = node.Next;
      }
      // When the removed node was the tail, its predecessor becomes the tail, or −1 when the chain
      // is now empty.
      if (g_.Tails[s] == w.At) g_.Tails[s] = w.Prev;
      // Every key behind it moves one place up its chain.
      RemoveCost(w.FreeProbe, true);
      // Example: removing position 2 of a chain of 4 takes off costs 2, 3 and 4 and adds 2 and 3
      // back.
      int position = w.FreeProbe;
      for (int n = node.Next; n >= 0; n = g_.Nodes[static_cast<std::size_t>(n)].Next) {
        ++position;
        RemoveCost(position, true);
        AddCost(position - 1);
      }
      // The node is cleared and its index kept for reuse by ChainAppend.
      node = TNode{};
      g_.Spare.push_back(w.At);
      --count_;
      return TTableOutcome::Removed;
    }
    case TScheme::RobinHood: {
      const TWalk w = RobinWalk(key, PathIn(g_, key), TLookAct::Removed, rec);
      where.At = w.At;
      if (w.At < 0) return TTableOutcome::Absent;
      // The removed key's cost comes off for good, so longest may need a rescan.
      RemoveCost(g_.Cells[static_cast<std::size_t>(w.At)].Probe + 1, true);
      // Backward shift: each key behind that is not at home moves one slot
      // nearer it, up to a free slot or a key at home.
      int hole = w.At;
      for (int steps = 0; steps < m_; ++steps) {
        const int s = hole + 1 == m_ ? 0 : hole + 1;
        TCell& c = g_.Cells[static_cast<std::size_t>(s)];
        // A key at distance 0 is at home and must not move back; a non-full cell ends the run.
        if (c.State != TCellState::Full || c.Probe == 0) {
          rec.Event([&] {
            TTableEvent e;
            e.Kind = TEventKind::ShiftStop;
            e.Slot = s;
            e.Held = c.State;
            if (c.State == TCellState::Full) {
              e.Key = c.Key;
              e.Distance = c.Probe;
            }
            e.Size = m_;
            return e;
          });
          break;
        }
        rec.Event([&] {
          TTableEvent e;
          e.Kind = TEventKind::Shift;
          e.Slot = s;
          e.Next = hole;
          e.Key = c.Key;
          e.Distance = c.Probe;
          e.Size = m_;
          return e;
        });
        ++rec.Cost.Shifts;
        RemoveCost(c.Probe + 1, true);
        AddCost(c.Probe);
        // The key moves one slot nearer home, so its cost drops by one; e.g. distance 1 at slot 6
        // becomes distance 0 at slot 5.
        --c.Probe;
        g_.Cells[static_cast<std::size_t>(hole)] = std::move(c);
        hole = s;
      }
      // The last hole left by the shift becomes free.
      g_.Cells[static_cast<std::size_t>(hole)] = TCell{};
      --count_;
      return TTableOutcome::Removed;
    }
    case TScheme::Cuckoo: {
      const TWalk w = CuckooWalk(key, TLookAct::Removed, rec);
      where.At = w.At;
      where.Table = w.Table;
      if (w.At < 0) return TTableOutcome::Absent;
      // A cuckoo key's cost is its table + 1.
      RemoveCost(w.Table + 1, true);
      if (w.Table == 1) --inSecond_;
      g_.Cells[static_cast<std::size_t>(w.Table * m_ + w.At)] = TCell{};
      --count_;
      return TTableOutcome::Removed;
    }
    default: {
      const TWalk w = OpenWalk(key, PathIn(g_, key), TLookAct::Removed, rec);
      where.At = w.At;
      if (w.At < 0) return TTableOutcome::Absent;
      TCell& c = g_.Cells[static_cast<std::size_t>(w.At)];
      RemoveCost(c.Probe + 1, true);
      // The cell keeps its key and becomes a deleted mark, so searches for keys beyond it still
      // pass through; an add can reuse it.
      c.State = TCellState::Deleted;
      --count_;
      ++deleted_;
      return TTableOutcome::Removed;
    }
  }
}

template <class R>
TTableOutcome TOtherTable::DeleteWith(std::string_view key, R& rec, TTableTrace& t) {
  TWhere where;
  const TTableOutcome o = DeleteWith(key, rec, where);
  Locate(t, where, o);
  return o;
}

// Absent, NoRoom and Failed name no slot; the others copy where into the trace, and chaining adds
// the chain position.
void TOtherTable::Locate(TTableTrace& t, const TWhere& where, TTableOutcome o) const {
  if (o == TTableOutcome::Absent || o == TTableOutcome::NoRoom || o == TTableOutcome::Failed) return;
  t.Slot = where.At;
  t.Table = static_cast<std::uint8_t>(where.Table);
  if (setup_.Scheme == TScheme::Chaining) t.Position = where.Position;
}
