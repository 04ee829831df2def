// Tables of any size m beside the program's own 71 slots: open addressing
// (linear, quadratic and double-hashing steps, deleted slots kept as
// tombstones), separate chaining, Robin Hood hashing and cuckoo hashing,
// each with growth at a load threshold or without. They are tables of their
// own for the windows and experiments that show other kinds of table; the
// program's table, its grid and its files never use them.
//
// Every operation can return a trace: each slot looked at, each key
// compared, each chain node, kick, shift and move of a rebuild, in order,
// with what the operation did there. TableSteps.h turns a trace into words.
// The same code runs untraced for the trials (TableTrial.h), so the trace a
// student plays is the walk the measurements count.
//
//   TOtherTable table({.Size = 11, .Scheme = TScheme::Chaining});
//   const TTableTrace t = table.Add("abc");   // done at once
//   for (std::size_t k = 0; k < t.Events.size(); ++k) show(EventText(t, k, keyText));
//
// Keys are bytes (Windows-1251 in the windows); only the first 255 count,
// as in the program's records. A table is for one thread at a time (even
// its const members keep a cache). Plain standard C++, no Qt.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hash/UHash.h"

// ---- what a table is

enum class TScheme : std::uint8_t { Linear, Quadratic, Double, Chaining, RobinHood, Cuckoo };
// The home functions: the program's 8-bit sums, or 32-bit FNV-1a; either
// value is reduced modulo m.
enum class THomeFunc : std::uint8_t { Hash1, Hash2, Hash3, Fnv1a };

constexpr bool IsOpenAddressing(TScheme s) {
  return s == TScheme::Linear || s == TScheme::Quadratic || s == TScheme::Double;
}

// The sizes one may choose; growth may go on to MaxGrownSize. For cuckoo
// hashing m is the size of each of its two tables.
constexpr int MinTableSize = 2;
constexpr int MaxTableSize = 4099;
constexpr int MaxGrownSize = 1 << 18;

// Cuckoo hashing: evictions one insert may make before the table is rebuilt
// with new functions, and how many sets of new functions are tried at one
// size before it grows (or, with growth off, gives up).
constexpr int MinKicks = 1;
constexpr int MaxKicks = 1000;
constexpr int CuckooRebuilds = 8;
// 6 * ceil(log2 m), at least 12: enough for a table under half full, small
// enough that a cycle is found quickly.
int DefaultKicks(int m);

// The default threshold of growth: 0.75 for open addressing and Robin Hood,
// 1.0 for chaining, 0.5 for cuckoo (the share of its 2m slots). The largest
// allowed is 1, or 4 for chaining.
double DefaultGrowAt(TScheme s);
double MaxGrowAt(TScheme s);

// The coefficients of the quadratic step: the classic h + i^2.
constexpr std::int32_t TableQuadraticC1 = 0;
constexpr std::int32_t TableQuadraticC2 = 1;

struct TTableSetup {
  int Size = TableSize;  // m at the start: MinTableSize..MaxTableSize
  TScheme Scheme = TScheme::Linear;
  THomeFunc Home = THomeFunc::Hash1;
  // The quadratic step; the other schemes ignore them. Not both 0.
  std::int32_t C1 = TableQuadraticC1;
  std::int32_t C2 = TableQuadraticC2;
  // Growth: none, or the load an add may not take the table past, in
  // (0, MaxGrowAt(Scheme)].
  std::optional<double> GrowAt;
  // Cuckoo's bound on evictions, MinKicks..MaxKicks; 0 for DefaultKicks(m).
  int Kicks = 0;
};

enum class TSetupProblem : std::uint8_t { SizeOutOfRange, GrowAtOutOfRange, StandingStep, KicksOutOfRange };

struct TSetupError {
  TSetupProblem Problem;
  std::string Message;  // UTF-8, for the window and the command line
};

// What is wrong with a setup, or nothing: "Размер таблицы должен быть от 2
// до 4099, а задан 1" and the like.
std::optional<TSetupError> CheckSetup(const TTableSetup& setup);

// What a table's constructor throws for a setup CheckSetup refuses.
class TTableSetupError : public std::invalid_argument {
 public:
  explicit TTableSetupError(TSetupError e) : std::invalid_argument(e.Message), Error(std::move(e)) {}
  TSetupError Error;
};

// ---- sizes, homes and steps

bool IsPrime(int n);
constexpr bool IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }
// The size a table grows to: 2m for a power of two (2 included), the
// smallest prime above 2m for any other prime, 2m for anything else.
int GrownSize(int m);

// The home function's value before the reduction: the 8-bit sum (0..255) or
// the 32-bit FNV-1a, of the key's bytes, each first XORed with `salt`
// (cuckoo's new functions change the salt; 0 leaves the bytes as they are).
std::uint32_t HomeValue(THomeFunc f, std::string_view key, std::uint8_t salt = 0);

// The step of double hashing in a table of m slots: 1 + FNV-1a(key) mod
// (m - 1), 1..m - 1 (1 for m = 2). For m = 71 it is DoubleHashStep's
// 1 + FNV-1a mod 70. A step that shares a factor d with m walks only m / d
// of the slots: allowed, and told.
int DoubleStepFor(std::string_view key, int m);

// The slot of probe i from home h in a table of m slots: (h + c1*i +
// c2*i^2) mod m, each term reduced first and the remainder non-negative, so
// that nothing overflows. For m = 71 it is the program's ProbeSlot.
std::int32_t ProbeSlotIn(std::int64_t h, std::int64_t i, std::int32_t c1, std::int32_t c2, int m);

// The probes of one period of the quadratic path: the least p dividing m
// after which (c1*i + c2*i^2) mod m repeats. A walk looks at no more
// (the next probe would repeat the first), and for m = 71 with c2 not a
// multiple of 71 that is all 71 probes, as the program's table makes.
int QuadraticPeriod(std::int32_t c1, std::int32_t c2, int m);
// The distinct slots one period reaches (36 of 71 for h + i^2).
int QuadraticReach(std::int32_t c1, std::int32_t c2, int m);

// Cuckoo's two functions are the home function over the key's bytes, each
// XORed with a salt of its table; a rebuild with new functions takes the
// next set of salts. The salt of table t (0 or 1) of set g; 0 for the first
// table of set 0, so that its homes are those of the other schemes. An
// 8-bit sum changes little with the salt (Hash2 gives every anagram the
// same value whatever it is): three such keys no set of functions places.
std::uint8_t CuckooSalt(int generation, int table);

// ---- what a table holds

enum class TCellState : std::uint8_t { Free, Full, Deleted };

struct TCell {
  TCellState State = TCellState::Free;
  // The slot a search for the key starts at, in this table.
  std::int32_t Home = 0;
  // The probe number the key sits at: a search for it looks at Probe + 1
  // slots. Robin Hood's probe distance; cuckoo's table number (0 or 1).
  std::int32_t Probe = 0;
  std::string Key;  // a deleted slot keeps the key it held
};

// ---- traces

enum class TTableOp : std::uint8_t { Add, Find, Delete };

enum class TEventKind : std::uint8_t {
  Look,          // a slot looked at (open addressing, Robin Hood, cuckoo): Act says what then
  StoreDeleted,  // an add stored the key in the first deleted slot of its path, Slot
  PathEnd,       // a whole period of the path looked at, no free slot on it
  ChainSlot,     // chaining: the slot, whose chain holds Count keys
  Node,          // chaining: the key at chain position Probe compared
  ChainEnd,      // chaining: past the last node (Act Absent, or Store: appended at position Probe)
  Shift,         // Robin Hood delete: the key in Slot moves back to Next
  ShiftStop,     // Robin Hood delete: Slot is free or holds a key at home: the shift ends
  KicksOut,      // cuckoo: Count evictions made, Carried still has no slot
  NewFunctions,  // cuckoo: a rebuild with function set Count begins
  Grow,          // a rebuild from Size to NewSize slots begins (Load: the load the add would bring)
  GrowRefused,   // the table would grow, but it is at MaxGrownSize: the add goes on in it
  Move,          // a rebuild takes Key from Slot (Table, chain position Probe) to the new table
  Place,         // after the growth, the add's own key Carried goes into the grown table
  GiveUp,        // cuckoo: Carried placed by no set of functions at any size allowed: the table is as it was
  RebuildFailed, // a rebuild into NewSize slots left a key without room: the table stays as it was
  TableFull,     // Robin Hood add: every slot is full
};

enum class TLookAct : std::uint8_t {
  Pass,         // another key: on to Next
  PassDeleted,  // a deleted slot: a search goes on to Next
  PassFree,     // cuckoo: free, but the key may be in the other table: on to it
  Absent,       // free (or the end of a chain): the key is not in the table
  Poorer,       // Robin Hood: the key here is nearer its home than the key sought would be: it is not in the table
  Found,
  Duplicate,    // an add: the key is here already; nothing is stored
  Removed,      // a delete: the key's slot marked deleted (open addressing), freed or unlinked
  Store,        // an add: the key stored here
  Displace,     // Robin Hood: Carried takes the slot; its key Key is carried on
  Kick,         // cuckoo: Carried takes the slot; its key Key is evicted to slot Next of table NextTable
};

struct TTableEvent {
  TEventKind Kind = TEventKind::Look;
  TLookAct Act = TLookAct::Pass;
  bool InRebuild = false;  // a step of moving the keys into a rebuilt table
  std::uint8_t Table = 0;  // cuckoo: 0 or 1
  TCellState Held = TCellState::Free;  // Look: the slot's state before
  int Slot = -1;
  // Look: the probe number i, 0 at the home slot (Robin Hood, placing: the
  // carried key's distance; cuckoo: the evictions so far, a Kick's own
  // included); Node, ChainEnd, Move from a chain: the chain position, from
  // 1; StoreDeleted: the probe number of that slot.
  int Probe = 0;
  int Next = -1;  // the next slot looked at; Shift: where the key goes; Move: its new slot
  std::uint8_t NextTable = 0;
  std::string Key;        // the key the slot or node held; Move: the key moved
  int Distance = -1;      // Robin Hood: that key's probe distance
  std::string Carried;    // Robin Hood, cuckoo: the key being placed
  int CarriedDistance = -1;
  // The path's arithmetic in the table of this event: the home slot and its
  // function's value, and the step (double hashing; 1 otherwise). Set on
  // every Look, on ChainSlot and on Move.
  int Home = 0;
  std::uint32_t Value = 0;
  int Step = 1;
  int Size = 0;     // m of the table this event is in
  int NewSize = 0;  // Grow
  int Count = 0;    // ChainSlot: chain length; PathEnd: slots the path reaches; KicksOut: the bound;
                    // NewFunctions: the set; Grow, GrowRefused: the keys
  double Load = 0;  // Grow, GrowRefused: the load the add would bring
};

enum class TTableOutcome : std::uint8_t {
  Found,      // find: the key is at Slot
  Absent,     // find, delete: not in the table
  Removed,    // delete: taken out of Slot
  Stored,     // add: stored at Slot
  Duplicate,  // add: the key is at Slot already; nothing changed
  NoRoom,     // add: no free or deleted slot on its path (a full table, or a step that misses the free ones)
  Failed,     // cuckoo add: no set of functions placed it; the table is as it was
};

// The work of one operation. Probes is the scheme's unit of search cost:
// slots looked at, and for chaining keys compared (the look at the slot
// itself, 1 for every operation, is not in it).
struct TOpCost {
  int Probes = 0;
  int Slots = 0;     // slots looked at (chaining: 1)
  int Compared = 0;  // keys compared
  // An add: the probes until it knew the key absent, i.e. an unsuccessful
  // search in the table as it was.
  int SearchProbes = 0;
  int Kicks = 0;        // cuckoo evictions
  int Shifts = 0;       // Robin Hood displacements (add) or backward shifts (delete)
  int Rebuilds = 0;     // cuckoo rebuilds with new functions
  int Growths = 0;      // rebuilds into a larger table
  int RebuildMoves = 0;   // keys moved into rebuilt tables
  int RebuildProbes = 0;  // probes those moves took (the rebuild's own kicks in Kicks)
};

struct TTableTrace {
  TTableOp Op = TTableOp::Find;
  std::string Key;  // the key's bytes, at most 255
  TScheme Scheme = TScheme::Linear;
  THomeFunc Home = THomeFunc::Hash1;
  std::int32_t C1 = 0, C2 = 0;  // the quadratic step's
  int Size = 0;                 // m when the operation began
  double GrowAt = 0;            // the threshold of growth; 0 with growth off
  std::vector<TTableEvent> Events;
  TTableOutcome Outcome = TTableOutcome::Absent;
  // Where the key is (found, stored, a duplicate) or was (removed): its
  // table (cuckoo), slot, and chain position from 1; -1 when none.
  std::uint8_t Table = 0;
  int Slot = -1;
  int Position = -1;
  TOpCost Cost;

  bool Ok() const {
    return Outcome == TTableOutcome::Found || Outcome == TTableOutcome::Removed ||
           Outcome == TTableOutcome::Stored;
  }
};

// ---- the table

class TOtherTable {
 public:
  // Throws TTableSetupError for a setup CheckSetup refuses.
  explicit TOtherTable(const TTableSetup& setup);

  const TTableSetup& Setup() const { return setup_; }
  TScheme Scheme() const { return setup_.Scheme; }
  int Size() const { return m_; }  // m now: each cuckoo table's
  int SlotCount() const { return setup_.Scheme == TScheme::Cuckoo ? 2 * m_ : m_; }
  int Count() const { return count_; }
  int DeletedCount() const { return deleted_; }  // open addressing's tombstones
  double Load() const { return static_cast<double>(count_) / SlotCount(); }
  int Generation() const { return generation_; }  // cuckoo's function set
  // Cuckoo's bound on evictions at the table's size now.
  int Kicks() const { return KickBound(m_); }

  // Empty at the setup's size, with cuckoo's first functions again.
  void Clear();

  // Traced: the whole walk, for the windows' players.
  TTableTrace Add(std::string_view key);
  TTableTrace Find(std::string_view key) const;
  TTableTrace Delete(std::string_view key);
  // Untraced: the outcome and the work alone, for many trials.
  TTableOutcome Add(std::string_view key, TOpCost& cost);
  TTableOutcome Find(std::string_view key, TOpCost& cost) const;
  TTableOutcome Delete(std::string_view key, TOpCost& cost);

  // Slot `slot` of table `table` (0, or 1 for cuckoo's second); not for chaining.
  const TCell& Cell(int table, int slot) const;
  // Chaining: the keys of a slot's chain, first to last.
  std::vector<std::string> Chain(int slot) const;
  int ChainLength(int slot) const;

  // Over the stored keys, what a successful search for each costs in
  // probes (TOpCost::Probes), summed, its squares summed, and the largest.
  std::int64_t SuccessfulTotal() const { return costSum_; }
  std::int64_t SuccessfulSquares() const { return costSquares_; }
  int LongestSearch() const;

  // The home slot of a key in table `table` now, and (double hashing) its
  // step.
  int HomeOf(std::string_view key, int table = 0) const;
  int StepOf(std::string_view key) const;
  // Open addressing and Robin Hood: the slots of one period of a key's
  // path, probe by probe (a quadratic path may name a slot twice).
  std::vector<int> PathOf(std::string_view key) const;
  // The distinct slots that path reaches (double hashing with a step
  // sharing a factor with m: fewer than m).
  int ReachOf(std::string_view key) const;

 private:
  struct TNode {
    std::string Key;
    std::int32_t Next = -1;
  };
  // A key's path in a grid: its home, the function's value, the step
  // (double hashing; 1 otherwise) and the probes of one period.
  struct TPath {
    int Home = 0;
    std::uint32_t Value = 0;
    int Step = 1;
    int Period = 0;
  };
  // The slots of one size; a rebuild fills a new one aside.
  struct TGrid {
    int M = 0;
    std::vector<TCell> Cells;                // open addressing, Robin Hood; cuckoo: 2M
    std::vector<std::int32_t> Heads, Tails;  // chaining: node indexes, -1 for none
    std::vector<TNode> Nodes;
    std::vector<std::int32_t> Spare;       // unlinked nodes
    std::vector<std::int32_t> Offsets;     // quadratic: (c1*i + c2*i^2) mod M for one period
    int Period = 0;                        // quadratic: that period; M otherwise
  };
  // What a walk found: the key (slot, or chaining's node), the slot an add
  // would take, the first deleted slot passed.
  struct TWalk {
    int At = -1;
    int Table = 0;
    int Slot = -1;  // chaining: the slot of the chain
    int Prev = -1;  // chaining: the node before the key's
    int Free = -1;
    int FreeProbe = 0;  // chaining: the key's position, or one past the last
    int Deleted = -1;
    int DeletedProbe = 0;
    int Homes[2] = {0, 0};  // cuckoo: the slots looked at
  };
  // Where an operation's key ended up.
  struct TWhere {
    int At = -1;
    int Table = 0;
    int Position = -1;
  };
  struct TCounters {
    std::int64_t Sum = 0, Squares = 0;
    int Longest = 0;
    bool Stale = false;
    int InSecond = 0;
  };

  TTableTrace TraceHead(TTableOp op, std::string_view key) const;
  TTableTrace Traced(TTableOp op, std::string_view key);
  void Locate(TTableTrace& t, const TWhere& where, TTableOutcome o) const;

  template <class R> TTableOutcome AddWith(std::string_view key, R& rec, TWhere& where);
  template <class R> TTableOutcome AddWith(std::string_view key, R& rec, TTableTrace& t);
  template <class R> TTableOutcome FindWith(std::string_view key, R& rec, TWhere& where) const;
  template <class R> TTableOutcome FindWith(std::string_view key, R& rec, TTableTrace& t) const;
  template <class R> TTableOutcome DeleteWith(std::string_view key, R& rec, TWhere& where);
  template <class R> TTableOutcome DeleteWith(std::string_view key, R& rec, TTableTrace& t);

  template <class R> TWalk OpenWalk(std::string_view key, const TPath& p, TLookAct onKey, R& rec) const;
  template <class R> bool OpenPlace(TGrid& g, const std::string& key, R& rec, bool rebuild, TWhere* where);
  template <class R> TTableOutcome OpenAdd(std::string_view key, R& rec, TWhere& where);
  template <class R> TWalk RobinWalk(std::string_view key, const TPath& p, TLookAct onKey, R& rec) const;
  template <class R>
  void RobinPlace(TGrid& g, TCell carried, int slot, bool looked, R& rec, bool rebuild, TWhere* where);
  template <class R> TTableOutcome RobinAdd(std::string_view key, R& rec, TWhere& where);
  template <class R> TWalk ChainWalk(std::string_view key, TLookAct onKey, R& rec) const;
  template <class R> TTableOutcome ChainAdd(std::string_view key, R& rec, TWhere& where);
  template <class R> TWalk CuckooWalk(std::string_view key, TLookAct onKey, R& rec) const;
  template <class R>
  bool CuckooPlace(TGrid& g, int generation, std::string_view key, R& rec, bool rebuild, const int* looked,
                   TCell& homeless, TWhere* where);
  template <class R> TTableOutcome CuckooAdd(std::string_view key, R& rec, TWhere& where);
  template <class R>
  bool RebuildCuckoo(int size, int generation, const TCell* extra, R& rec);
  template <class R>
  bool MoveInto(TGrid& g, int generation, const std::string& key, int table, int slot, R& rec,
                TCell& left);
  template <class R> bool Grow(R& rec);

  TTableEvent LookAt(const TPath& p, int i, int s, const TCell& c) const;
  TPath PathIn(const TGrid& g, std::string_view key) const;
  int SlotOfProbe(const TGrid& g, const TPath& p, int i) const;
  int CuckooHome(int generation, int table, int m, std::string_view key, std::uint32_t* value = nullptr) const;
  void Reset(TGrid& g, int size) const;
  static void ChainAppend(TGrid& g, std::string key, int slot);
  static int ChainLengthIn(const TGrid& g, int slot);
  void UndoKicks(TCell homeless);
  bool GrowthDue() const;
  void Recount();
  TCounters Counters() const { return {costSum_, costSquares_, longest_, longestStale_, inSecond_}; }
  void SetCounters(const TCounters& c);
  void AddCost(int c);
  // forGood: the key leaves the table, rather than moving within it.
  void RemoveCost(int c, bool forGood);

  int KickBound(int m) const;

  TTableSetup setup_;
  int m_ = 0;
  int count_ = 0;
  int deleted_ = 0;
  int generation_ = 0;
  int inSecond_ = 0;  // cuckoo: keys in the second table
  TGrid g_;
  std::int64_t costSum_ = 0, costSquares_ = 0;
  // The largest search cost: exact unless stale (after a removal).
  mutable int longest_ = 0;
  mutable bool longestStale_ = false;
  // Cuckoo: the slots of the current add's swaps, to undo them.
  std::vector<std::pair<std::uint8_t, std::int32_t>> kickPath_;
};
