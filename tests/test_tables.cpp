// The other tables: each scheme against a small model written here (the
// same keys give the same slots, chains and walks), growth, Robin Hood's
// invariant, cuckoo's bounded kicks, and the setups refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "hash/HashSteps.h"
#include "lab/Experiment.h"
#include "lab/TableSteps.h"
#include "lab/Tables.h"
#include "quality/Quality.h"
#include "quality/Yardstick.h"

namespace other_tables_test {

// Runs TOtherTable under each scheme (linear, quadratic, double hashing, chaining, Robin Hood,
// cuckoo) and checks it against small hand-written models. Every model sees the same seeded adds,
// finds and deletes as the table, and the models' traces, outcomes, slots and cells must match it
// step by step; Short turns the table's trace events into the short codes the models write
// directly. Further tests check the running totals of successful searches, that traced and counted
// operations agree, that costs match the events, growth sizes and rehash work, Robin Hood's
// distance invariant, cuckoo's kick bound and its table left as it was after a failure,
// CheckSetup's refusals, and the Russian texts of EventTexts. kAscii hands those texts a key's
// bytes unchanged.
const TKeyText kAscii = [](std::string_view bytes) { return std::string(bytes); };

// ---- the model's own arithmetic

// The function's value through the hash calculator's steps (or FNV-1a), of
// the key's bytes XORed with a salt.
std::uint32_t ModelValue(THomeFunc f, const std::string& key, int salt = 0) {
  // A copy is XORed, so the caller's key stays untouched. With the default salt 0 every byte stays
  // as it was, which gives the plain home value.
  std::string bytes = key;
  for (char& c : bytes) c = static_cast<char>(static_cast<std::uint8_t>(c) ^ salt);
  // FNV-1a is not among the hash calculator's sums. The other functions pick their sum by the
  // enum's integer value used as an index into Sum.
  if (f == THomeFunc::Fnv1a) return Fnv1a(bytes);
  return HashSteps(bytes).Sum[static_cast<std::size_t>(f)];
}

// The slots of a walk: probe i at (h + c1 i + c2 i^2) mod m (c1 the step
// for double hashing) for i < m, cut to the shortest period dividing m.
std::vector<int> ModelPath(TScheme scheme, int h, int c1, int c2, int m) {
  std::vector<int> slots;
  for (long long i = 0; i < m; ++i) {
    // long long keeps c2·i² from overflowing int for sizes up to a few thousand. With a negative
    // C1 or C2 the C++ remainder can be negative, for example h = 0, c1 = 3, c2 = -5, m = 13, i =
    // 1 gives -2, so m is added to bring it into 0..m-1, giving 11.
    long long s = (h + c1 * i + c2 * i * i) % m;
    slots.push_back(static_cast<int>(s < 0 ? s + m : s));
  }
  // A step of 1 visits all m slots once, so linear and Robin Hood paths keep their full length
  // with no period cut.
  if (scheme == TScheme::Linear || scheme == TScheme::RobinHood) return slots;
  // Tries each proper divisor p of m, smallest first, and keeps only p slots if the path repeats
  // with that period. Example: h = 0, c1 = 2, c2 = 2, m = 4 gives 0, 4, 12, 24 mod 4 = 0, 0, 0, 0,
  // so p = 1 repeats and the path is just {0}. If no divisor repeats, all m slots stay.
  for (int p = 1; p < m; ++p) {
    if (m % p != 0) continue;
    bool repeats = true;
    for (int i = 0; i + p < m && repeats; ++i) repeats = slots[static_cast<std::size_t>(i + p)] == slots[static_cast<std::size_t>(i)];
    if (repeats) {
      slots.resize(static_cast<std::size_t>(p));
      break;
    }
  }
  return slots;
}

// ---- a trace in short words, for the model's to match

std::string ActChar(TLookAct a) {
  // Lower-case letters mark looks that pass a slot or end a search without finding the key.
  // Capitals mark finding the key or writing the table (found, duplicate, removed, store,
  // displace, kick). "?" covers any act value outside the switch.
  switch (a) {
    case TLookAct::Pass: return "p";
    case TLookAct::PassDeleted: return "d";
    case TLookAct::PassFree: return "f";
    case TLookAct::Absent: return "a";
    case TLookAct::Poorer: return "r";
    case TLookAct::Found: return "F";
    case TLookAct::Duplicate: return "D";
    case TLookAct::Removed: return "R";
    case TLookAct::Store: return "S";
    case TLookAct::Displace: return "X";
    case TLookAct::Kick: return "K";
  }
  return "?";
}

// Codes: L<table>.<slot><act> for a look, SD<slot> for a store into a deleted slot, E for a
// walked-out path, C/N/Z for the chain slot, a node and the chain end with 1-based positions,
// H<from>><to> and T<slot> for a Robin Hood shift and its stop, O for kicks running out, W for a
// full table. Any other kind, such as growth or moves, becomes "?n", which no model writes, so
// such a trace cannot match a model.
std::vector<std::string> Short(const TTableTrace& t) {
  std::vector<std::string> out;
  for (const TTableEvent& e : t.Events) {
    const std::string s = std::to_string(e.Slot);
    switch (e.Kind) {
      case TEventKind::Look: out.push_back("L" + std::to_string(e.Table) + "." + s + ActChar(e.Act)); break;
      case TEventKind::StoreDeleted: out.push_back("SD" + s); break;
      case TEventKind::PathEnd: out.push_back("E"); break;
      case TEventKind::ChainSlot: out.push_back("C" + s); break;
      case TEventKind::Node: out.push_back("N" + std::to_string(e.Probe) + ActChar(e.Act)); break;
      case TEventKind::ChainEnd: out.push_back("Z" + std::to_string(e.Probe) + ActChar(e.Act)); break;
      case TEventKind::Shift: out.push_back("H" + s + ">" + std::to_string(e.Next)); break;
      case TEventKind::ShiftStop: out.push_back("T" + s); break;
      case TEventKind::KicksOut: out.push_back("O"); break;
      case TEventKind::TableFull: out.push_back("W"); break;
      default: out.push_back("?" + std::to_string(static_cast<int>(e.Kind))); break;
    }
  }
  return out;
}

// ---- the models: each the plain textbook form of its scheme

struct TModelResult {
  // The defaults are what a missed find or delete leaves. The test compares Slot and Table only
  // when the outcome is neither Absent nor NoRoom.
  TTableOutcome Outcome = TTableOutcome::Absent;
  int Slot = -1;
  int Table = 0;
  std::vector<std::string> Trace;
};

// Cells for the open, Robin Hood and cuckoo models. Dist is compared with the table cell's Probe:
// the probe index for open addressing, the distance from home for Robin Hood, and the table number
// for cuckoo, which is what that model stores. Home is filled in but never compared. A deleted
// cell keeps its Key, and ExpectSameCells checks it.
struct TModelCell {
  int State = 0;  // 0 free, 1 full, 2 deleted
  std::string Key;
  int Home = 0;
  int Dist = 0;
};

// Open addressing with tombstones; an add looks for the key up to a free
// slot and stores it in the first deleted slot on the way, else the free one.
struct TOpenModel {
  // Double hashing, quadratic and linear share this one model and differ only in Path.
  TScheme Scheme;
  THomeFunc F;
  int M, C1, C2;
  std::vector<TModelCell> Cells;

  TOpenModel(const TTableSetup& s) : Scheme(s.Scheme), F(s.Home), M(s.Size), C1(s.C1), C2(s.C2), Cells(static_cast<std::size_t>(s.Size)) {}

  // The home is the function's value mod M. A double-hashing step is 1 + FNV-1a(key) mod (M − 1),
  // which lies in 1..M−1 and so is never zero; for M = 12 and FNV-1a mod 11 = 5 the step is 6, and
  // the cut path is {h, h + 6}. The step always uses FNV-1a of the raw key, whatever the home
  // function.
  std::vector<int> Path(const std::string& key) const {
    const int h = static_cast<int>(ModelValue(F, key) % static_cast<std::uint32_t>(M));
    if (Scheme == TScheme::Double) return ModelPath(Scheme, h, static_cast<int>(1 + Fnv1a(key) % (M - 1)), 0, M);
    if (Scheme == TScheme::Quadratic) return ModelPath(Scheme, h, C1, C2, M);
    return ModelPath(Scheme, h, 1, 0, M);
  }

  // Walks the whole path, stopping at the first free slot or at the key. It passes deleted slots
  // but remembers the first one and its probe index for an add. Find and delete change nothing
  // unless the key sits at a full slot on the path.
  TModelResult Run(TTableOp op, const std::string& key) {
    TModelResult r;
    const std::vector<int> path = Path(key);
    int firstDeleted = -1, firstDeletedProbe = 0, free = -1;
    for (std::size_t i = 0; i < path.size(); ++i) {
      const int s = path[i];
      TModelCell& c = Cells[static_cast<std::size_t>(s)];
      const std::string at = "L0." + std::to_string(s);
      // A free slot ends every search, because an add would have placed the key no later than
      // here.
      if (c.State == 0) {
        r.Trace.push_back(at + "a");
        free = s;
        break;
      }
      // A deleted slot cannot end the search, since the key may have been stored further along
      // before this slot was emptied.
      if (c.State == 2) {
        r.Trace.push_back(at + "d");
        if (firstDeleted < 0) {
          firstDeleted = s;
          firstDeletedProbe = static_cast<int>(i);
        }
        continue;
      }
      if (c.Key == key) {
        r.Slot = s;
        if (op == TTableOp::Add) {
          r.Trace.push_back(at + "D");
          r.Outcome = TTableOutcome::Duplicate;
        } else if (op == TTableOp::Find) {
          r.Trace.push_back(at + "F");
          r.Outcome = TTableOutcome::Found;
        } else {
          r.Trace.push_back(at + "R");
          r.Outcome = TTableOutcome::Removed;
          // The slot becomes a tombstone with its key text still in it, so later walks keep
          // passing it and the cell comparison still sees the old key.
          c.State = 2;
        }
        return r;
      }
      r.Trace.push_back(at + "p");
    }
    // E appears only when every slot of the (cut) path was full or deleted, with no free slot.
    if (free < 0) r.Trace.push_back("E");
    if (op != TTableOp::Add) return r;
    // The first tombstone wins over the free slot, so deletes are refilled as early on the path as
    // possible. The stored distance is that tombstone's probe index.
    if (firstDeleted >= 0) {
      r.Trace.push_back("SD" + std::to_string(firstDeleted));
      Cells[static_cast<std::size_t>(firstDeleted)] = {1, key, path[0], firstDeletedProbe};
      r.Slot = firstDeleted;
    } else if (free >= 0) {
      // The free slot's look is already the last entry, such as "L0.5a". Its act letter is
      // rewritten to S ("L0.5S") because the table reports that slot as one look that stores.
      r.Trace.back().back() = 'S';
      const auto probe = std::find(path.begin(), path.end(), free) - path.begin();
      Cells[static_cast<std::size_t>(free)] = {1, key, path[0], static_cast<int>(probe)};
      r.Slot = free;
    } else {
      // No tombstone and no free slot: every slot the path reaches is full, as with a
      // double-hashing step that shares a factor with M.
      r.Outcome = TTableOutcome::NoRoom;
      return r;
    }
    r.Outcome = TTableOutcome::Stored;
    return r;
  }
};

// A list per slot; new keys at the end; a delete unlinks.
struct TChainModel {
  // Each slot's chain is a vector in insertion order, so positions are 1-based vector indices plus
  // one.
  THomeFunc F;
  int M;
  std::vector<std::vector<std::string>> Chains;

  TChainModel(const TTableSetup& s) : F(s.Home), M(s.Size), Chains(static_cast<std::size_t>(s.Size)) {}

  // Traces the home slot, one N entry per node compared, and a Z entry at position size + 1 when
  // the key is absent. A delete erases the node, so the nodes behind it move forward one position.
  // A stored key keeps Slot at its home and lands at the chain's end.
  TModelResult Run(TTableOp op, const std::string& key) {
    TModelResult r;
    const int h = static_cast<int>(ModelValue(F, key) % static_cast<std::uint32_t>(M));
    auto& chain = Chains[static_cast<std::size_t>(h)];
    r.Trace.push_back("C" + std::to_string(h));
    r.Slot = h;
    for (std::size_t p = 0; p < chain.size(); ++p) {
      const std::string at = "N" + std::to_string(p + 1);
      if (chain[p] != key) {
        r.Trace.push_back(at + "p");
        continue;
      }
      if (op == TTableOp::Add) {
        r.Trace.push_back(at + "D");
        r.Outcome = TTableOutcome::Duplicate;
      } else if (op == TTableOp::Find) {
        r.Trace.push_back(at + "F");
        r.Outcome = TTableOutcome::Found;
      } else {
        r.Trace.push_back(at + "R");
        r.Outcome = TTableOutcome::Removed;
        chain.erase(chain.begin() + static_cast<std::ptrdiff_t>(p));
      }
      return r;
    }
    const std::string end = "Z" + std::to_string(chain.size() + 1);
    if (op != TTableOp::Add) {
      r.Trace.push_back(end + "a");
      // A miss reports slot -1 like the open model, though the test does not compare slots for
      // Absent.
      r.Slot = -1;
      return r;
    }
    r.Trace.push_back(end + "S");
    chain.push_back(key);
    r.Outcome = TTableOutcome::Stored;
    return r;
  }
};

// Linear probing where a key further from its home takes the slot of one
// nearer its own; a search stops at a key nearer its home than the sought
// one would be; a delete shifts the keys behind back by one.
struct TRobinModel {
  // Count of full cells is kept because Robin Hood has no tombstones and the table's fullness is
  // otherwise invisible to the add.
  THomeFunc F;
  int M;
  int Count = 0;
  std::vector<TModelCell> Cells;

  TRobinModel(const TTableSetup& s) : F(s.Home), M(s.Size), Cells(static_cast<std::size_t>(s.Size)) {}

  // Wraps any integer into 0..M−1, negative ones too: for M = 11, -1 becomes 10 and 12 becomes 1.
  TModelCell& At(int s) { return Cells[static_cast<std::size_t>((s % M + M) % M)]; }

  // The search stops at a free slot (a) or at a resident whose distance is smaller than the probe
  // index i the sought key would have there (r). By the invariant the key cannot lie further on.
  // Either stop, with its distance, is where an add then starts.
  TModelResult Run(TTableOp op, const std::string& key) {
    TModelResult r;
    const int h = static_cast<int>(ModelValue(F, key) % static_cast<std::uint32_t>(M));
    int stop = -1, stopDist = 0;
    for (int i = 0; i < M; ++i) {
      TModelCell& c = At(h + i);
      const std::string at = "L0." + std::to_string((h + i) % M);
      if (c.State == 0) {
        r.Trace.push_back(at + "a");
        stop = (h + i) % M;
        stopDist = i;
        break;
      }
      if (c.Key == key) {
        r.Slot = (h + i) % M;
        if (op == TTableOp::Add) {
          r.Trace.push_back(at + "D");
          r.Outcome = TTableOutcome::Duplicate;
        } else if (op == TTableOp::Find) {
          r.Trace.push_back(at + "F");
          r.Outcome = TTableOutcome::Found;
        } else {
          r.Trace.push_back(at + "R");
          r.Outcome = TTableOutcome::Removed;
          // Backward-shift delete: each following key that is neither free nor at its home (Dist
          // 0) moves back one slot and loses one from its distance. The first slot that is free or
          // at home ends the shift with a T entry, and the last hole is freed. Example: deleting
          // at 4 with slot 5 holding Dist 1 and slot 6 free gives H5>4, T6, and frees slot 5.
          int hole = r.Slot;
          for (;;) {
            TModelCell& next = At(hole + 1);
            if (next.State == 0 || next.Dist == 0) {
              r.Trace.push_back("T" + std::to_string((hole + 1) % M));
              break;
            }
            r.Trace.push_back("H" + std::to_string((hole + 1) % M) + ">" + std::to_string(hole));
            At(hole) = next;
            --At(hole).Dist;
            hole = (hole + 1) % M;
          }
          At(hole) = TModelCell{};
          --Count;
        }
        return r;
      }
      if (c.Dist < i) {
        r.Trace.push_back(at + "r");
        stop = (h + i) % M;
        stopDist = i;
        break;
      }
      r.Trace.push_back(at + "p");
    }
    // Find and delete misses return the default Absent with slot -1.
    if (op != TTableOp::Add) return r;
    // Every cell full: the add is refused with W before any slot is written.
    if (Count == M) {
      r.Trace.push_back("W");
      r.Outcome = TTableOutcome::NoRoom;
      return r;
    }
    // Insertion carries the new key from the stop slot with the stop's distance. A free slot takes
    // it (S). A resident with smaller distance swaps with it (X), and the resident is carried on.
    // Otherwise the key passes (p). The carried distance grows by one per slot.
    TModelCell carried{1, key, h, stopDist};
    int s = stop;
    bool first = true;
    for (;;) {
      TModelCell& c = At(s);
      const std::string at = "L0." + std::to_string(s);
      char act = c.State == 0 ? 'S' : c.Dist < carried.Dist ? 'X' : 'p';
      // The stop slot was already traced by the search as a or r, so its letter is replaced, e.g.
      // "L0.7r" becomes "L0.7X". That slot was free or poorer, so its act here is always S or X.
      if (first) {
        r.Trace.back().back() = act;
      } else {
        r.Trace.push_back(at + act);
      }
      first = false;
      if (act == 'S') {
        // Slot follows only the new key: after a swap the carried key is a displaced resident,
        // whose landing slot is not the result.
        if (carried.Key == key) r.Slot = s;
        c = carried;
        break;
      }
      if (act == 'X') {
        if (carried.Key == key) r.Slot = s;
        std::swap(c, carried);
      }
      s = (s + 1) % M;
      ++carried.Dist;
    }
    ++Count;
    r.Outcome = TTableOutcome::Stored;
    return r;
  }
};

// Two tables with the first set of functions: a key goes to its slot in
// the first if free, else the second if free, else it evicts the first's
// key, which goes to its slot in the other table, and so on, at most
// `Kicks` evictions. The model stops where the table would rebuild.
struct TCuckooModel {
  // Two tables of M cells. Table 0 hashes the key as is, table 1 its bytes XORed with a fixed
  // salt, both with the first set of functions only.
  THomeFunc F;
  int M, Kicks;
  std::vector<TModelCell> Cells[2];
  bool Lost = false;  // the kicks ran out: a rebuild the model does not make

  TCuckooModel(const TTableSetup& s, int kicks) : F(s.Home), M(s.Size), Kicks(kicks) {
    Cells[0].resize(static_cast<std::size_t>(M));
    Cells[1].resize(static_cast<std::size_t>(M));
  }

  // Table 1's salt 0x9D is the one the table's own first functions use, as the Paths test checks
  // against HomeValue.
  int H(int t, const std::string& key) const {
    return static_cast<int>(ModelValue(F, key, t == 0 ? 0 : 0x9D) % static_cast<std::uint32_t>(M));
  }

  // The search looks in table 0 (p if full, f if free) and then table 1 (always a). An add then
  // takes the first of the two slots that is free, tracing the placement as a new look. Otherwise
  // it kicks, starting in table 0: the evicted key goes to its slot in the other table. With Kicks
  // = 5 the loop makes evictions at kicks 0..4 and, meeting a full slot at kicks = 5, writes p and
  // O and sets Lost.
  TModelResult Run(TTableOp op, const std::string& key) {
    TModelResult r;
    for (int t = 0; t < 2; ++t) {
      TModelCell& c = Cells[t][static_cast<std::size_t>(H(t, key))];
      const std::string at = "L" + std::to_string(t) + "." + std::to_string(H(t, key));
      if (c.State == 1 && c.Key == key) {
        r.Slot = H(t, key);
        r.Table = t;
        if (op == TTableOp::Add) {
          r.Trace.push_back(at + "D");
          r.Outcome = TTableOutcome::Duplicate;
        } else if (op == TTableOp::Find) {
          r.Trace.push_back(at + "F");
          r.Outcome = TTableOutcome::Found;
        } else {
          r.Trace.push_back(at + "R");
          r.Outcome = TTableOutcome::Removed;
          c = TModelCell{};
        }
        return r;
      }
      r.Trace.push_back(at + (t == 1 ? "a" : c.State == 1 ? "p" : "f"));
    }
    if (op != TTableOp::Add) return r;
    r.Outcome = TTableOutcome::Stored;
    for (int t = 0; t < 2; ++t) {
      TModelCell& c = Cells[t][static_cast<std::size_t>(H(t, key))];
      if (c.State != 1) {
        r.Trace.push_back("L" + std::to_string(t) + "." + std::to_string(H(t, key)) + "S");
        // Dist holds the table number, which the table reports as the cell's probe.
        c = {1, key, 0, t};
        r.Slot = H(t, key);
        r.Table = t;
        return r;
      }
    }
    std::string carried = key;
    int t = 0;
    for (int kicks = 0;; ++kicks) {
      const int s = H(t, carried);
      TModelCell& c = Cells[t][static_cast<std::size_t>(s)];
      const std::string at = "L" + std::to_string(t) + "." + std::to_string(s);
      if (c.State != 1) {
        r.Trace.push_back(at + "S");
        c = {1, carried, 0, t};
        if (carried == key) {
          r.Slot = s;
          r.Table = t;
        }
        return r;
      }
      if (kicks == Kicks) {
        r.Trace.push_back(at + "p");
        r.Trace.push_back("O");
        Lost = true;
        return r;
      }
      r.Trace.push_back(at + "K");
      if (carried == key) {
        r.Slot = s;
        r.Table = t;
      }
      // Only the key is swapped, so the cell keeps State 1 and its table number.
      std::swap(c.Key, carried);
      t = 1 - t;
    }
  }
};

// ---- comparing a table with its model

// The slot (and table, chain position) a trace names holds its key.
void ExpectWhereItSays(const TOtherTable& table, const TTableTrace& t) {
  // Only outcomes that leave the key in the table name a place to check. Chaining names a 1-based
  // position in the slot's chain; the other schemes name a table and slot whose cell must be full
  // with this key. ASSERT failures here return from the helper only.
  if (t.Outcome != TTableOutcome::Stored && t.Outcome != TTableOutcome::Found &&
      t.Outcome != TTableOutcome::Duplicate)
    return;
  if (t.Scheme == TScheme::Chaining) {
    const std::vector<std::string> chain = table.Chain(t.Slot);
    ASSERT_GE(t.Position, 1);
    ASSERT_LE(t.Position, static_cast<int>(chain.size()));
    EXPECT_EQ(chain[static_cast<std::size_t>(t.Position - 1)], t.Key);
    return;
  }
  const TCell& c = table.Cell(t.Table, t.Slot);
  EXPECT_EQ(c.State, TCellState::Full);
  EXPECT_EQ(c.Key, t.Key);
}

// A fixed seed gives the same keys on every run, so the table and its models see identical input.
std::vector<std::string> Pool(std::uint32_t seed, int count) {
  TRandom rng(seed);
  std::vector<std::string> keys;
  for (int k = 0; k < count; ++k) keys.push_back(RandomKey(rng).Text());
  return keys;
}

struct TOpPick {
  TTableOp Op;
  std::string Key;
};

// rng() % 10 gives 0..5 for an add (60%), 6..7 for a find and 8..9 for a delete (20% each). Keys
// are drawn from the pool with repetition, so duplicates, found keys and repeated deletes all
// occur.
std::vector<TOpPick> Ops(std::uint32_t seed, const std::vector<std::string>& pool, int count) {
  std::mt19937 rng(seed);
  std::vector<TOpPick> ops;
  for (int k = 0; k < count; ++k) {
    const unsigned r = rng() % 10;
    const TTableOp op = r < 6 ? TTableOp::Add : r < 8 ? TTableOp::Find : TTableOp::Delete;
    ops.push_back({op, pool[rng() % pool.size()]});
  }
  return ops;
}

// The final return is reached only for an op value outside the three the switch names.
TTableTrace Do(TOtherTable& table, const TOpPick& p) {
  switch (p.Op) {
    case TTableOp::Add: return table.Add(p.Key);
    case TTableOp::Find: return table.Find(p.Key);
    case TTableOp::Delete: return table.Delete(p.Key);
  }
  return {};
}

// The state is compared as an integer with the model's 0 free, 1 full, 2 deleted, so TCellState's
// values are taken to be in that order. Keys are compared for full and deleted cells, probes for
// full cells only. The ASSERT stops at the first slot whose state differs.
void ExpectSameCells(const TOtherTable& table, const std::vector<TModelCell>& cells, int t) {
  for (int s = 0; s < table.Size(); ++s) {
    const TCell& c = table.Cell(t, s);
    const TModelCell& mc = cells[static_cast<std::size_t>(s)];
    ASSERT_EQ(static_cast<int>(c.State), mc.State) << "table " << t << " slot " << s;
    if (mc.State == 0) continue;
    EXPECT_EQ(c.Key, mc.Key) << "slot " << s;
    if (mc.State == 1) {
      EXPECT_EQ(c.Probe, mc.Dist) << "slot " << s;
    }
  }
}

// C1 and C2 default to the table's own quadratic constants; only two quadratic cases override
// them.
struct TSchemeCase {
  TScheme Scheme;
  THomeFunc Home;
  int Size;
  std::int32_t C1 = TableQuadraticC1, C2 = TableQuadraticC2;
};

// The sizes mix primes, powers of two, 12 (double-hashing steps that share a factor with it) and
// the tiny 2 and 3, and the quadratic cases include C2 = -5, so paths that wrap, repeat early or
// reach few slots are all exercised.
const TSchemeCase kCases[] = {
    {TScheme::Linear, THomeFunc::Hash1, 71},    {TScheme::Linear, THomeFunc::Hash2, 8},
    {TScheme::Linear, THomeFunc::Fnv1a, 2},     {TScheme::Quadratic, THomeFunc::Hash1, 71},
    {TScheme::Quadratic, THomeFunc::Hash3, 16, 1, 1}, {TScheme::Quadratic, THomeFunc::Fnv1a, 13, 3, -5},
    {TScheme::Double, THomeFunc::Hash1, 71},    {TScheme::Double, THomeFunc::Fnv1a, 12},
    {TScheme::Double, THomeFunc::Hash2, 64},    {TScheme::Chaining, THomeFunc::Hash1, 7},
    {TScheme::Chaining, THomeFunc::Fnv1a, 64},  {TScheme::Chaining, THomeFunc::Hash2, 2},
    {TScheme::RobinHood, THomeFunc::Hash1, 11}, {TScheme::RobinHood, THomeFunc::Hash3, 16},
    {TScheme::RobinHood, THomeFunc::Fnv1a, 3},  {TScheme::Cuckoo, THomeFunc::Fnv1a, 11},
    {TScheme::Cuckoo, THomeFunc::Hash1, 32},    {TScheme::Cuckoo, THomeFunc::Hash3, 5},
};

// Each case and seed builds a table and all four models, but feeds only the model of the case's
// scheme. Because the cuckoo model is never run for other schemes, its Lost flag stays false for
// them.
TEST(Tables, EachSchemeIsItsModel) {
  for (const TSchemeCase& c : kCases) {
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
      SCOPED_TRACE(::testing::Message() << "scheme " << static_cast<int>(c.Scheme) << " home "
                                        << static_cast<int>(c.Home) << " m " << c.Size << " seed " << seed);
      TTableSetup setup;
      setup.Size = c.Size;
      setup.Scheme = c.Scheme;
      setup.Home = c.Home;
      setup.C1 = c.C1;
      setup.C2 = c.C2;
      TOtherTable table(setup);
      // Enough keys to fill the table, and to come back to many of them.
      const std::vector<std::string> pool = Pool(seed, c.Size + c.Size / 2 + 2);
      TOpenModel open(setup);
      TChainModel chain(setup);
      TRobinModel robin(setup);
      // The model takes the table's own kick bound, so both give up at the same eviction.
      TCuckooModel cuckoo(setup, table.Kicks());
      // 6m + 20 operations, e.g. 446 for m = 71, are enough to fill, empty and refill the table.
      for (const TOpPick& p : Ops(seed, pool, 6 * c.Size + 20)) {
        const TTableTrace t = Do(table, p);
        TModelResult r;
        switch (c.Scheme) {
          case TScheme::Chaining: r = chain.Run(p.Op, p.Key); break;
          case TScheme::RobinHood: r = robin.Run(p.Op, p.Key); break;
          case TScheme::Cuckoo: r = cuckoo.Run(p.Op, p.Key); break;
          default: r = open.Run(p.Op, p.Key); break;
        }
        const std::vector<std::string> got = Short(t);
        ExpectWhereItSays(table, t);
        if (cuckoo.Lost) {
          // The table rebuilt where the model stops: the same walk up to
          // the kicks running out, then the model takes the table's slots.
          ASSERT_GE(got.size(), r.Trace.size());
          EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(r.Trace.size())),
                    r.Trace);
          for (int tb = 0; tb < 2; ++tb)
            for (int s = 0; s < table.Size(); ++s) {
              const TCell& cell = table.Cell(tb, s);
              // The model copies every cell, with the table number as distance as it stores them,
              // so the next operation starts from the table's state.
              cuckoo.Cells[tb][static_cast<std::size_t>(s)] = {cell.State == TCellState::Full ? 1 : 0, cell.Key, 0, tb};
            }
          // The model's functions are the first set's: once the table has
          // new ones, the rest of this run is not the model's to follow.
          if (table.Generation() != 0 || table.Size() != c.Size) break;
          cuckoo.Lost = false;
          continue;
        }
        // In the test body an ASSERT ends the whole test, so later cases are not run after the
        // first divergence.
        ASSERT_EQ(got, r.Trace) << "key " << p.Key << " op " << static_cast<int>(p.Op);
        ASSERT_EQ(t.Outcome, r.Outcome);
        // Absent and NoRoom name no place, so only the other outcomes compare slot and table.
        if (t.Outcome != TTableOutcome::Absent && t.Outcome != TTableOutcome::NoRoom) {
          EXPECT_EQ(t.Slot, r.Slot);
          EXPECT_EQ(t.Table, r.Table);
        }
        switch (c.Scheme) {
          case TScheme::Chaining:
            for (int s = 0; s < c.Size; ++s) ASSERT_EQ(table.Chain(s), chain.Chains[static_cast<std::size_t>(s)]);
            break;
          case TScheme::RobinHood: ExpectSameCells(table, robin.Cells, 0); break;
          case TScheme::Cuckoo:
            ExpectSameCells(table, cuckoo.Cells[0], 0);
            ExpectSameCells(table, cuckoo.Cells[1], 1);
            break;
          default: ExpectSameCells(table, open.Cells, 0); break;
        }
        // ASSERT failures inside the helpers only return from them; this return stops the test
        // from piling up follow-on failures.
        if (HasFatalFailure()) return;
      }
    }
  }
}

// Every stored key's search, done and counted, against the table's totals.
void ExpectTotalsAreTheSearches(const TOtherTable& table, const std::vector<std::string>& keys) {
  // Re-runs a counted find for every pool key. Keys found add their probe count to the sum, its
  // square to the squares and a bound on the longest, and these must equal the totals the table
  // keeps up to date through every add, delete and growth. The number found must equal Count.
  std::int64_t sum = 0, squares = 0;
  int longest = 0, stored = 0;
  for (const std::string& k : keys) {
    TOpCost cost;
    if (table.Find(k, cost) != TTableOutcome::Found) continue;
    ++stored;
    sum += cost.Probes;
    squares += static_cast<std::int64_t>(cost.Probes) * cost.Probes;
    longest = std::max(longest, cost.Probes);
  }
  EXPECT_EQ(stored, table.Count());
  EXPECT_EQ(table.SuccessfulTotal(), sum);
  EXPECT_EQ(table.SuccessfulSquares(), squares);
  EXPECT_EQ(table.LongestSearch(), longest);
}

// Tests both with and without growth. Find operations from Ops are dropped, but they still advance
// the step count, and every seventh step the totals are re-derived. Since the checks themselves
// run finds between operations, the totals are also expected not to move when a find is made.
TEST(Tables, TotalsOfSuccessfulSearchesFollowEveryOperation) {
  for (const TSchemeCase& c : kCases) {
    for (const bool grow : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "scheme " << static_cast<int>(c.Scheme) << " m " << c.Size
                                        << " grow " << grow);
      TTableSetup setup;
      setup.Size = c.Size;
      setup.Scheme = c.Scheme;
      setup.Home = c.Home;
      setup.C1 = c.C1;
      setup.C2 = c.C2;
      if (grow) setup.GrowAt = DefaultGrowAt(c.Scheme);
      TOtherTable table(setup);
      const std::vector<std::string> pool = Pool(7, 2 * c.Size + 4);
      int step = 0;
      for (const TOpPick& p : Ops(11, pool, 5 * c.Size + 20)) {
        TOpCost cost;
        if (p.Op == TTableOp::Add) table.Add(p.Key, cost);
        if (p.Op == TTableOp::Delete) table.Delete(p.Key, cost);
        if (++step % 7 == 0) ExpectTotalsAreTheSearches(table, pool);
      }
      ExpectTotalsAreTheSearches(table, pool);
    }
  }
}

// ---- the traced and the counted operation agree

TEST(Tables, CountedOperationsAreTheTracedOnes) {
  // One table is driven through the traced calls, its twin through the counted ones, with growth
  // on. Outcome, every cost field and the size must agree after each operation, so both paths do
  // the same work.
  for (const TSchemeCase& c : kCases) {
    TTableSetup setup;
    setup.Size = c.Size;
    setup.Scheme = c.Scheme;
    setup.Home = c.Home;
    setup.C1 = c.C1;
    setup.C2 = c.C2;
    setup.GrowAt = DefaultGrowAt(c.Scheme);
    TOtherTable traced(setup), counted(setup);
    const std::vector<std::string> pool = Pool(3, 2 * c.Size + 4);
    for (const TOpPick& p : Ops(5, pool, 4 * c.Size + 10)) {
      TOpCost cost;
      TTableOutcome o = TTableOutcome::Absent;
      TTableTrace t;
      switch (p.Op) {
        case TTableOp::Add: t = traced.Add(p.Key); o = counted.Add(p.Key, cost); break;
        case TTableOp::Find: t = traced.Find(p.Key); o = counted.Find(p.Key, cost); break;
        case TTableOp::Delete: t = traced.Delete(p.Key); o = counted.Delete(p.Key, cost); break;
      }
      ASSERT_EQ(o, t.Outcome);
      EXPECT_EQ(cost.Probes, t.Cost.Probes);
      EXPECT_EQ(cost.Kicks, t.Cost.Kicks);
      EXPECT_EQ(cost.RebuildMoves, t.Cost.RebuildMoves);
      EXPECT_EQ(cost.RebuildProbes, t.Cost.RebuildProbes);
      ASSERT_EQ(traced.Size(), counted.Size());
    }
  }
}

// Looks, keys compared and chain nodes as the events show them.
TEST(Tables, CostsCountTheEvents) {
  // No growth is set, and operations with a cuckoo rebuild are skipped because a rebuild's looks
  // are costed apart from the search. A full look counts as a key compared unless it is a kick, a
  // displacement, or a pass made while carrying a displaced key.
  for (const TSchemeCase& c : kCases) {
    TTableSetup setup;
    setup.Size = c.Size;
    setup.Scheme = c.Scheme;
    setup.Home = c.Home;
    setup.C1 = c.C1;
    setup.C2 = c.C2;
    TOtherTable table(setup);
    const std::vector<std::string> pool = Pool(9, c.Size + 3);
    for (const TOpPick& p : Ops(2, pool, 4 * c.Size + 10)) {
      const TTableTrace t = Do(table, p);
      if (t.Cost.Rebuilds > 0) continue;
      int looks = 0, nodes = 0, fullLooks = 0;
      for (const TTableEvent& e : t.Events) {
        if (e.Kind == TEventKind::Node) ++nodes;
        if (e.Kind != TEventKind::Look) continue;
        ++looks;
        if (e.Held == TCellState::Full && e.Act != TLookAct::Kick && e.Act != TLookAct::Displace &&
            !(e.Act == TLookAct::Pass && !e.Carried.empty()))
          ++fullLooks;
      }
      if (c.Scheme == TScheme::Chaining) {
        EXPECT_EQ(t.Cost.Probes, nodes);
        EXPECT_EQ(t.Cost.Compared, nodes);
        EXPECT_EQ(t.Cost.Slots, 1);
      } else if (c.Scheme == TScheme::Cuckoo) {
        // The placement into a slot the add's search looked at is no new look.
        const int placements = t.Op == TTableOp::Add && t.Outcome == TTableOutcome::Stored ? 1 : 0;
        // For a stored add placed at once, the looks are L0 f, L1 a and the placement L0 S: 3
        // looks and 2 probes. Each kick adds one look and one probe, so the probes are 2 + Kicks.
        EXPECT_EQ(t.Cost.Probes, looks - placements);
        if (placements == 1) {
          EXPECT_EQ(t.Cost.Probes, 2 + t.Cost.Kicks);
        }
      } else {
        // Open addressing counts every look as a probe and a slot. For linear, quadratic and
        // double hashing only full cells cost a key comparison, since free and deleted slots hold
        // nothing to compare.
        EXPECT_EQ(t.Cost.Probes, looks);
        EXPECT_EQ(t.Cost.Slots, looks);
        if (c.Scheme != TScheme::RobinHood) {
          EXPECT_EQ(t.Cost.Compared, fullLooks);
        }
      }
    }
  }
}

// ---- growth

// The size after growth as stated: a power of two doubles, another prime
// goes to the least prime above 2m, anything else doubles.
int ExpectedGrowth(int m) {
  // A power of two or any non-prime doubles. A prime other than 2 goes to the least prime above
  // 2m. Examples: 2 → 4 (a power of two), 3 → 7, 11 → 23, and 71 → 149 because 143 = 11·13 and
  // 144..148 are composite.
  const auto prime = [](int n) {
    if (n < 2) return false;
    for (int d = 2; d * d <= n; ++d)
      if (n % d == 0) return false;
    return true;
  };
  if ((m & (m - 1)) == 0 || !prime(m)) return 2 * m;
  int p = 2 * m + 1;
  while (!prime(p)) ++p;
  return p;
}

// Each pair is a start size and the size GrownSize must give for it.
TEST(Growth, SizesAsStated) {
  const std::pair<int, int> cases[] = {{2, 4}, {3, 7}, {4, 8}, {11, 23}, {71, 149}, {12, 24},
                                       {100, 200}, {64, 128}, {4099, 8209}, {1021, 2053}};
  for (const auto& [m, to] : cases) EXPECT_EQ(GrownSize(m), to) << m;
}

// For every scheme and start size, distinct keys are added one by one while growth is predicted
// ahead. It is due when (count + 1) / slots exceeds the threshold, with cuckoo counting both
// tables' slots. For a threshold of 0.75 and 4 slots holding 3 keys, 4/4 = 1 > 0.75, so growth to
// 8 is due. After each growth every stored key must still be found, and the moves and their probes
// must match what the trace and later searches show.
TEST(Growth, AtTheThresholdEveryKeyStaysFindableAndTheWorkIsCounted) {
  const TScheme schemes[] = {TScheme::Linear, TScheme::Quadratic, TScheme::Double,
                             TScheme::Chaining, TScheme::RobinHood, TScheme::Cuckoo};
  for (const TScheme scheme : schemes)
    for (const int m0 : {2, 4, 10, 11}) {
      SCOPED_TRACE(::testing::Message() << "scheme " << static_cast<int>(scheme) << " m " << m0);
      TTableSetup setup;
      setup.Size = m0;
      setup.Scheme = scheme;
      setup.Home = THomeFunc::Fnv1a;
      setup.GrowAt = DefaultGrowAt(scheme);
      TOtherTable table(setup);
      const std::vector<std::string> keys = Pool(21, 40 * m0);
      std::vector<std::string> stored;
      int expected = m0;
      int growths = 0;
      for (const std::string& k : keys) {
        if (std::find(stored.begin(), stored.end(), k) != stored.end()) continue;
        const int before = table.Count();
        const int slots = scheme == TScheme::Cuckoo ? 2 * expected : expected;
        const bool due = static_cast<double>(before + 1) / slots > *setup.GrowAt;
        if (due) expected = ExpectedGrowth(expected);
        // The table's slots before the add, for the moves to be checked.
        const int sizeBefore = table.Size();
        const TTableTrace t = table.Add(k);
        // The prediction above may already have moved on for a key that then found no room.
        if (t.Outcome == TTableOutcome::NoRoom) continue;  // quadratic: a path without a free slot
        ASSERT_EQ(t.Outcome, TTableOutcome::Stored);
        ExpectWhereItSays(table, t);
        stored.push_back(k);
        // A cuckoo table may grow beyond the prediction when new functions also fail at the new
        // size, so the prediction is reset to the actual size.
        if (scheme == TScheme::Cuckoo) {
          // Cuckoo may grow when new functions fail too.
          ASSERT_GE(table.Size(), expected);
          expected = table.Size();
        } else {
          ASSERT_EQ(table.Size(), expected) << "after " << stored.size() << " keys";
          EXPECT_EQ(t.Cost.Growths, due ? 1 : 0);
        }
        if (t.Cost.Growths == 0) continue;
        ++growths;
        // Every key stored before the add moves at least once. Only cuckoo, whose rebuild attempts
        // can move keys again, may move more.
        EXPECT_GE(t.Cost.RebuildMoves, before);
        if (scheme != TScheme::Cuckoo) {
          EXPECT_EQ(t.Cost.RebuildMoves, before);
        }
        // Chaining rehashes by appending to chains, which costs no probes.
        if (scheme == TScheme::Chaining) {
          EXPECT_EQ(t.Cost.RebuildProbes, 0);
        }
        // Open addressing moves a key once and never again: each move costs
        // what a search for it now costs.
        if (IsOpenAddressing(scheme)) {
          int searches = 0;
          for (const std::string& old : stored)
            if (old != k) searches += table.Find(old).Cost.Probes;
          EXPECT_EQ(t.Cost.RebuildProbes, searches);
        }
        // The trace tells the growth and every move.
        int moves = 0, grows = 0;
        for (const TTableEvent& e : t.Events) {
          moves += e.Kind == TEventKind::Move;
          if (e.Kind == TEventKind::Grow) {
            ++grows;
            EXPECT_EQ(e.Size, sizeBefore);
          }
        }
        EXPECT_EQ(moves, t.Cost.RebuildMoves);
        EXPECT_GE(grows, 1);
        for (const std::string& old : stored) ASSERT_EQ(table.Find(old).Outcome, TTableOutcome::Found) << old;
      }
      // With 40·m0 keys and a threshold below 1 (or 4 for chaining), the table is expected to have
      // grown at least twice.
      EXPECT_GE(growths, 2);
      for (const std::string& old : stored) ASSERT_EQ(table.Find(old).Outcome, TTableOutcome::Found) << old;
      EXPECT_EQ(table.Count(), static_cast<int>(stored.size()));
    }
}

// The default scheme at 16 slots with threshold 0.75: 8 adds then 4 deletes leave 4 keys and 4
// deleted slots.
TEST(Growth, DropsTheDeletedSlots) {
  TTableSetup setup;
  setup.Size = 16;
  setup.GrowAt = 0.75;
  TOtherTable table(setup);
  const std::vector<std::string> keys = Pool(4, 17);
  for (int k = 0; k < 8; ++k) table.Add(keys[static_cast<std::size_t>(k)]);
  for (int k = 0; k < 4; ++k) table.Delete(keys[static_cast<std::size_t>(k)]);
  EXPECT_EQ(table.DeletedCount(), 4);
  // The 13th key would take the load past 0.75.
  for (int k = 8; k < 16; ++k) table.Add(keys[static_cast<std::size_t>(k)]);
  // Twelve keys in 16 slots with tombstones possibly still around, yet no growth: the load read
  // against the threshold counts keys only, and 12/16 = 0.75 is not above 0.75.
  EXPECT_EQ(table.Size(), 16);
  EXPECT_EQ(table.Count(), 12);
  // 13/16 = 0.8125 exceeds 0.75, so 16, a power of two, doubles to 32. The rebuild carries only
  // full cells, leaving no deleted slots.
  table.Add(keys[16]);
  EXPECT_EQ(table.Size(), 32);
  EXPECT_EQ(table.DeletedCount(), 0);
  EXPECT_EQ(table.Count(), 13);
}

TEST(Growth, StopsAtTheLargestSize) {
  // A chaining table near the top: the add that would pass the threshold
  // finds no larger size allowed and says so, storing the key all the same.
  TTableSetup setup;
  // With threshold 0.01 almost every add wants growth, so sizes climb by GrownSize until the next
  // would pass MaxGrownSize. Chaining is used because its adds never fail for lack of room. The
  // loop ends at the first refusal, so a refused add must still store its key.
  setup.Size = MaxTableSize;
  setup.Scheme = TScheme::Chaining;
  setup.GrowAt = 0.01;
  TOtherTable table(setup);
  TRandom rng(5);
  int refused = 0;
  for (int n = 0; n < 3000 && refused == 0; ++n) {
    const TTableTrace t = table.Add(RandomKey(rng).Text());
    for (const TTableEvent& e : t.Events) refused += e.Kind == TEventKind::GrowRefused;
    if (refused) {
      EXPECT_EQ(t.Outcome, TTableOutcome::Stored);
    }
  }
  EXPECT_EQ(refused, 1);
  EXPECT_LE(table.Size(), MaxGrownSize);
  EXPECT_GT(GrownSize(table.Size()), MaxGrownSize);
}

// ---- Robin Hood

void ExpectRobinInvariant(const TOtherTable& table) {
  // Checks three rules on every slot. No cell is deleted. A full cell's Home matches HomeOf and
  // its Probe is its circular distance from home, e.g. m = 11, home 9, slot 1 gives ((1 − 9) % 11
  // + 11) % 11 = 3. A key off its home has a full slot before it whose distance is at least one
  // less, so every displaced key sits in an unbroken run.
  const int m = table.Size();
  for (int s = 0; s < m; ++s) {
    const TCell& c = table.Cell(0, s);
    if (c.State != TCellState::Full) {
      EXPECT_EQ(c.State, TCellState::Free) << "Robin Hood keeps no deleted slots";
      continue;
    }
    ASSERT_EQ(c.Home, table.HomeOf(c.Key)) << s;
    ASSERT_EQ(c.Probe, ((s - c.Home) % m + m) % m) << s;
    if (c.Probe == 0) continue;
    // Distances along a run never drop by more than one, read backwards:
    // the slot before is full, its key at least d - 1 from its home.
    const TCell& before = table.Cell(0, (s + m - 1) % m);
    ASSERT_EQ(before.State, TCellState::Full) << s;
    ASSERT_GE(before.Probe, c.Probe - 1) << s;
  }
}

// Adds and deletes come with equal chance, mirrored in a std::set, and the invariant is checked
// after each step. A delete must report Removed exactly when the set held the key. Only a Stored
// add enters the set; a duplicate leaves it unchanged. A final find of every pool key must agree
// with the set.
TEST(RobinHood, InvariantHoldsAfterRandomOperations) {
  for (const int m : {5, 13, 16, 71})
    for (const bool grow : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "m " << m << " grow " << grow);
      TTableSetup setup;
      setup.Size = m;
      setup.Scheme = TScheme::RobinHood;
      setup.Home = m == 71 ? THomeFunc::Hash1 : THomeFunc::Fnv1a;
      if (grow) setup.GrowAt = 0.9;
      TOtherTable table(setup);
      const std::vector<std::string> pool = Pool(static_cast<std::uint32_t>(m), m + 5);
      std::set<std::string> in;
      std::mt19937 rng(static_cast<std::uint32_t>(m) * 7 + grow);
      for (int step = 0; step < 30 * m; ++step) {
        const std::string& k = pool[rng() % pool.size()];
        // Deletes as often as adds, so that the shifts are many.
        if (rng() % 2 == 0) {
          const TTableTrace t = table.Add(k);
          if (t.Outcome == TTableOutcome::Stored) in.insert(k);
        } else {
          const TTableTrace t = table.Delete(k);
          EXPECT_EQ(t.Outcome == TTableOutcome::Removed, in.erase(k) == 1);
        }
        ExpectRobinInvariant(table);
        if (HasFatalFailure()) return;
      }
      for (const std::string& k : pool)
        EXPECT_EQ(table.Find(k).Outcome == TTableOutcome::Found, in.count(k) == 1) << k;
    }
}

// A search for an absent key stops at the first key nearer its home than
// the sought one would be, before the free slot linear probing needs.
TEST(RobinHood, UnsuccessfulSearchStopsEarly) {
  // The same 60 keys go into Robin Hood and linear tables of 71 slots (load about 0.85) under the
  // default home function. Then 500 fresh random keys are sought in both. Robin Hood's total
  // probes must be lower, and at least one search must end on a poorer resident rather than a free
  // slot.
  TTableSetup setup;
  setup.Size = 71;
  setup.Scheme = TScheme::RobinHood;
  TOtherTable robin(setup);
  setup.Scheme = TScheme::Linear;
  TOtherTable linear(setup);
  TRandom rng(8);
  for (int n = 0; n < 60; ++n) {
    const std::string k = RandomKey(rng).Text();
    robin.Add(k);
    linear.Add(k);
  }
  long robinProbes = 0, linearProbes = 0, poorer = 0;
  for (int n = 0; n < 500; ++n) {
    const std::string k = RandomKey(rng).Text();
    const TTableTrace r = robin.Find(k), l = linear.Find(k);
    robinProbes += r.Cost.Probes;
    linearProbes += l.Cost.Probes;
    poorer += r.Events.back().Act == TLookAct::Poorer;
  }
  EXPECT_LT(robinProbes, linearProbes);
  EXPECT_GT(poorer, 0);
}

// ---- cuckoo

// Keys of the same bytes in another order: under Hash2, a plain sum of the
// bytes, they share both slots under every set of functions, so three of
// them can never all be placed.
const std::string kAnagrams[] = {"abcde", "edcba", "caedb"};

// Three random keys and two anagrams are stored, and the third anagram then fails. Kicks are
// counted per placement attempt, reset at each rebuild Move and NewFunctions. Every KicksOut event
// reports the bound 5 with at most 5 kicks since the reset. There is one run-out for the first try
// plus one per rebuild. With growth, each size from 11 up to the largest allowed gets
// CuckooRebuilds function sets, counting the start size too. Afterwards size, generation, count,
// cells, finds and totals must be as before.
TEST(Cuckoo, KicksAreBoundedAndAKeyNoFunctionsPlaceLeavesTheTableAsItWas) {
  for (const bool grow : {false, true}) {
    SCOPED_TRACE(grow ? "growth on" : "growth off");
    TTableSetup setup;
    setup.Size = 11;
    setup.Scheme = TScheme::Cuckoo;
    setup.Home = THomeFunc::Hash2;
    setup.Kicks = 5;
    if (grow) setup.GrowAt = 0.5;
    TOtherTable table(setup);
    TRandom rng(3);
    std::vector<std::string> others;
    for (int n = 0; n < 3; ++n) others.push_back(RandomKey(rng).Text());
    for (const std::string& k : others) ASSERT_EQ(table.Add(k).Outcome, TTableOutcome::Stored);
    ASSERT_EQ(table.Add(kAnagrams[0]).Outcome, TTableOutcome::Stored);
    ASSERT_EQ(table.Add(kAnagrams[1]).Outcome, TTableOutcome::Stored);
    std::vector<TCell> before;
    for (int t = 0; t < 2; ++t)
      for (int s = 0; s < table.Size(); ++s) before.push_back(table.Cell(t, s));
    const int generation = table.Generation();

    const TTableTrace t = table.Add(kAnagrams[2]);
    EXPECT_EQ(t.Outcome, TTableOutcome::Failed);
    EXPECT_EQ(t.Events.back().Kind, TEventKind::GiveUp);
    // No more than the bound for one key placed.
    int kicks = 0, outs = 0, rebuilds = 0, grows = 0;
    for (const TTableEvent& e : t.Events) {
      if (e.Kind == TEventKind::Move) kicks = 0;
      if (e.Kind == TEventKind::Look && e.Act == TLookAct::Kick) ++kicks;
      if (e.Kind == TEventKind::KicksOut) {
        EXPECT_EQ(e.Count, 5);
        EXPECT_LE(kicks, 5);
        kicks = 0;
        ++outs;
      }
      if (e.Kind == TEventKind::NewFunctions) {
        kicks = 0;
        ++rebuilds;
      }
      if (e.Kind == TEventKind::Grow) ++grows;
    }
    EXPECT_EQ(rebuilds, t.Cost.Rebuilds);
    EXPECT_EQ(outs, rebuilds + 1);
    if (grow) {
      // Every size up to the largest tried, each with its sets of functions.
      int sizes = 0;
      for (int m = 11; GrownSize(m) <= MaxGrownSize; m = GrownSize(m)) ++sizes;
      EXPECT_EQ(grows, sizes);
      EXPECT_EQ(rebuilds, CuckooRebuilds * (sizes + 1));
    } else {
      EXPECT_EQ(grows, 0);
      EXPECT_EQ(rebuilds, CuckooRebuilds);
    }
    // The table as it was: its size, functions and every slot.
    EXPECT_EQ(table.Size(), 11);
    EXPECT_EQ(table.Generation(), generation);
    EXPECT_EQ(table.Count(), 5);
    std::size_t k = 0;
    for (int tb = 0; tb < 2; ++tb)
      for (int s = 0; s < table.Size(); ++s, ++k) {
        EXPECT_EQ(table.Cell(tb, s).State, before[k].State);
        EXPECT_EQ(table.Cell(tb, s).Key, before[k].Key);
      }
    for (const std::string& o : others) EXPECT_EQ(table.Find(o).Outcome, TTableOutcome::Found);
    EXPECT_EQ(table.Find(kAnagrams[2]).Outcome, TTableOutcome::Absent);
    ExpectTotalsAreTheSearches(table, {others[0], others[1], others[2], kAnagrams[0], kAnagrams[1]});
  }
}

// 31 slots per table, so 62 keys would fill both. Keys are added until the first failure; each
// stored key must stay findable after every add. At least one add must succeed only after a
// rebuild, and the failure must come above load 0.5.
TEST(Cuckoo, PastHalfFullItRebuildsAndThenFailsWithoutLosingKeys) {
  TTableSetup setup;
  setup.Size = 31;
  setup.Scheme = TScheme::Cuckoo;
  setup.Home = THomeFunc::Fnv1a;
  TOtherTable table(setup);
  TRandom rng(12);
  std::vector<std::string> stored;
  int rebuilt = 0, failed = 0;
  for (int n = 0; n < 62 && failed == 0; ++n) {
    const std::string k = RandomKey(rng).Text();
    const TTableTrace t = table.Add(k);
    ExpectWhereItSays(table, t);
    rebuilt += t.Cost.Rebuilds > 0 && t.Outcome == TTableOutcome::Stored;
    if (t.Outcome == TTableOutcome::Failed) ++failed;
    if (t.Outcome == TTableOutcome::Stored) stored.push_back(k);
    for (const std::string& s : stored) ASSERT_EQ(table.Find(s).Outcome, TTableOutcome::Found);
  }
  EXPECT_GT(rebuilt, 0);
  EXPECT_EQ(failed, 1);
  EXPECT_GT(table.Load(), 0.5);
  EXPECT_EQ(table.Count(), static_cast<int>(stored.size()));
}

// ---- what a table refuses

TEST(Setup, RefusesWhatCannotBeRun) {
  // Each case changes one field of a default setup and names the problem expected, or none, with a
  // piece of its message. The cases pin these limits: size 2..4099, threshold above 0 and at most
  // 1 (at most 4 for chaining), NaN refused, quadratic C1 = C2 = 0 refused while linear ignores
  // them, and cuckoo kicks 1..1000. Messages write decimals with a comma, as in "-0,5".
  struct TCase {
    TTableSetup Setup;
    std::optional<TSetupProblem> Problem;
    const char* Says;  // a piece of the message
  };
  // Builds a default setup and applies the given change to it, so each case shows only what
  // differs.
  const auto with = [](auto change) {
    TTableSetup s;
    change(s);
    return s;
  };
  const TCase cases[] = {
      {with([](TTableSetup& s) { s.Size = 1; }), TSetupProblem::SizeOutOfRange, "от 2 до 4099, а задан 1"},
      {with([](TTableSetup& s) { s.Size = 4100; }), TSetupProblem::SizeOutOfRange, "а задан 4100"},
      {with([](TTableSetup& s) { s.Size = -3; }), TSetupProblem::SizeOutOfRange, "а задан -3"},
      {with([](TTableSetup& s) { s.Size = 2; }), std::nullopt, ""},
      {with([](TTableSetup& s) { s.Size = 4099; }), std::nullopt, ""},
      {with([](TTableSetup& s) { s.GrowAt = 0; }), TSetupProblem::GrowAtOutOfRange, "больше 0 и не больше 1"},
      {with([](TTableSetup& s) { s.GrowAt = -0.5; }), TSetupProblem::GrowAtOutOfRange, "а задан -0,5"},
      {with([](TTableSetup& s) { s.GrowAt = 1.01; }), TSetupProblem::GrowAtOutOfRange, "а задан 1,01"},
      {with([](TTableSetup& s) { s.GrowAt = std::nan(""); }), TSetupProblem::GrowAtOutOfRange, "не числом"},
      {with([](TTableSetup& s) { s.GrowAt = 1; }), std::nullopt, ""},
      {with([](TTableSetup& s) { s.Scheme = TScheme::Cuckoo, s.GrowAt = 1.5; }), TSetupProblem::GrowAtOutOfRange, "не больше 1"},
      {with([](TTableSetup& s) { s.Scheme = TScheme::Chaining, s.GrowAt = 4; }), std::nullopt, ""},
      {with([](TTableSetup& s) { s.Scheme = TScheme::Chaining, s.GrowAt = 4.5; }), TSetupProblem::GrowAtOutOfRange, "не больше 4"},
      {with([](TTableSetup& s) { s.Scheme = TScheme::Quadratic, s.C1 = 0, s.C2 = 0; }), TSetupProblem::StandingStep, "C1 = 0 и C2 = 0"},
      {with([](TTableSetup& s) { s.Scheme = TScheme::Linear, s.C1 = 0, s.C2 = 0; }), std::nullopt, ""},
      {with([](TTableSetup& s) { s.Scheme = TScheme::Cuckoo, s.Kicks = 1001; }), TSetupProblem::KicksOutOfRange, "от 1 до 1000"},
      {with([](TTableSetup& s) { s.Scheme = TScheme::Cuckoo, s.Kicks = -1; }), TSetupProblem::KicksOutOfRange, "а задан -1"},
      {with([](TTableSetup& s) { s.Scheme = TScheme::Cuckoo, s.Kicks = 1; }), std::nullopt, ""},
  };
  for (const TCase& c : cases) {
    const auto e = CheckSetup(c.Setup);
    ASSERT_EQ(e.has_value(), c.Problem.has_value()) << c.Says;
    if (!e) {
      // Setups CheckSetup accepts must also construct. A refused one must make the constructor
      // throw TTableSetupError carrying the same problem.
      EXPECT_NO_THROW(TOtherTable{c.Setup});
      continue;
    }
    EXPECT_EQ(e->Problem, *c.Problem);
    EXPECT_NE(e->Message.find(c.Says), std::string::npos) << e->Message;
    try {
      TOtherTable table(c.Setup);
      ADD_FAILURE() << "no throw for " << c.Says;
    } catch (const TTableSetupError& error) {
      EXPECT_EQ(error.Error.Problem, *c.Problem);
    }
  }
}

// A step sharing a factor with m: allowed, told, and an add that finds no
// room on its path fails while free slots remain.
TEST(Double, AStepSharingAFactorWithMReachesOnlySomeSlots) {
  TTableSetup setup;
  setup.Size = 12;
  setup.Scheme = TScheme::Double;
  setup.Home = THomeFunc::Fnv1a;
  TOtherTable table(setup);
  // Three keys of one home whose step is 6: their paths are {h, h + 6}.
  TRandom rng(1);
  // Keys whose double-hashing step is 1 + FNV-1a mod 11 = 6 are grouped by home FNV-1a mod 12
  // until one home has three. Their path is h, h + 6, h + 12 = h, so it reaches 12 / 6 = 2 slots.
  // Two keys fill both slots, and the third walks 2 probes to a path end and gets NoRoom while 10
  // slots stay free.
  std::map<int, std::vector<std::string>> byHome;
  std::vector<std::string> three;
  while (three.empty()) {
    const std::string k = RandomKey(rng).Text();
    if (1 + Fnv1a(k) % 11 != 6) continue;
    auto& keys = byHome[static_cast<int>(Fnv1a(k) % 12)];
    keys.push_back(k);
    if (keys.size() == 3) three = keys;
  }
  EXPECT_EQ(table.StepOf(three[2]), 6);
  EXPECT_EQ(table.ReachOf(three[2]), 2);
  ASSERT_EQ(table.Add(three[0]).Outcome, TTableOutcome::Stored);
  ASSERT_EQ(table.Add(three[1]).Outcome, TTableOutcome::Stored);
  const TTableTrace t = table.Add(three[2]);
  EXPECT_EQ(t.Outcome, TTableOutcome::NoRoom);
  EXPECT_EQ(t.Cost.Probes, 2);
  ASSERT_EQ(t.Events.back().Kind, TEventKind::PathEnd);
  EXPECT_EQ(t.Events.back().Count, 2);
  EXPECT_EQ(table.Count(), 2);
  const std::string words = EventTexts(t, kAscii).back();
  EXPECT_NE(words.find("2 из 12"), std::string::npos) << words;
  EXPECT_NE(words.find("общий делитель 6"), std::string::npos) << words;
}

// Checks ProbeSlotIn at 71 against ProbeSlot over many c1, c2, i and h. QuadraticPeriod and
// QuadraticReach are checked against the brute-force path from h = 0. For c1 = 0, c2 = 1 at the
// prime 71 the squares reach (71 + 1) / 2 = 36 slots. The table's PathOf and ReachOf are checked
// under the default home function, taken here as Hash1, and home values and steps mod 71 against
// the THTable functions.
TEST(Paths, TheArithmeticIsTheProgramsAt71AndRepeatsAsStated) {
  for (std::int32_t c1 : {0, 1, 3, -5, 70, 71})
    for (std::int32_t c2 : {0, 1, 2, -1, 71})
      for (int i = 0; i < 200; i += 7)
        for (std::uint8_t h : {0, 5, 70})
          ASSERT_EQ(ProbeSlotIn(h, i, c1, c2, 71), ProbeSlot(h, i, c1, c2)) << c1 << " " << c2 << " " << i;
  // The period and reach, by brute force over the path.
  const std::tuple<int, int, int> cases[] = {{0, 1, 71}, {1, 1, 64}, {0, 1, 16}, {2, 2, 4}, {3, -5, 13}, {1, 0, 10}, {0, 2, 12}};
  for (const auto& [c1, c2, m] : cases) {
    const std::vector<int> path = ModelPath(TScheme::Quadratic, 0, c1, c2, m);
    EXPECT_EQ(QuadraticPeriod(c1, c2, m), static_cast<int>(path.size())) << c1 << " " << c2 << " " << m;
    EXPECT_EQ(QuadraticReach(c1, c2, m), static_cast<int>(std::set<int>(path.begin(), path.end()).size()));
  }
  EXPECT_EQ(QuadraticReach(0, 1, 71), 36);
  // A table's path of a key is the brute force one.
  for (const TScheme scheme : {TScheme::Linear, TScheme::Quadratic, TScheme::Double, TScheme::RobinHood})
    for (const int m : {12, 16, 71}) {
      TTableSetup setup;
      setup.Size = m;
      setup.Scheme = scheme;
      setup.C1 = 1;
      setup.C2 = 1;
      const TOtherTable table(setup);
      for (const std::string& k : Pool(static_cast<std::uint32_t>(m), 20)) {
        const int h = static_cast<int>(ModelValue(THomeFunc::Hash1, k) % static_cast<std::uint32_t>(m));
        const int c1 = scheme == TScheme::Double ? static_cast<int>(1 + Fnv1a(k) % (m - 1)) : 1;
        const std::vector<int> path = ModelPath(scheme, h, c1, scheme == TScheme::Quadratic ? 1 : 0, m);
        EXPECT_EQ(table.PathOf(k), path);
        EXPECT_EQ(table.ReachOf(k), static_cast<int>(std::set<int>(path.begin(), path.end()).size()));
      }
    }
  // The home functions and the step are the program's at 71.
  TRandom rng(2);
  for (int n = 0; n < 500; ++n) {
    const Str255 key = RandomKey(rng);
    EXPECT_EQ(HomeValue(THomeFunc::Hash1, key.View()) % 71, THTable::Hash1(key));
    EXPECT_EQ(HomeValue(THomeFunc::Hash2, key.View()) % 71, THTable::Hash2(key));
    EXPECT_EQ(HomeValue(THomeFunc::Hash3, key.View()) % 71, THTable::Hash3(key));
    EXPECT_EQ(HomeValue(THomeFunc::Fnv1a, key.View()) % 71, Fnv1aHash(key));
    EXPECT_EQ(DoubleStepFor(key.View(), 71), DoubleHashStep(key));
    const std::string k = key.Text();
    EXPECT_EQ(HomeValue(THomeFunc::Hash3, k, 0x9D), ModelValue(THomeFunc::Hash3, k, 0x9D));
    EXPECT_EQ(HomeValue(THomeFunc::Fnv1a, k, 0x31), ModelValue(THomeFunc::Fnv1a, k, 0x31));
  }
}

// ---- the words

// Keys of one home (and, when asked, one more of the next home) in a table
// of m slots under Hash1, from the hash calculator's sums.
struct TNeighbours {
  // Same holds keys of one home, Next a key of the following home, and Home that home.
  std::vector<std::string> Same;
  std::string Next;
  int Home = 0;
};

// Four-character keys from seed 17 are grouped by Hash1 home mod m until some home has enough keys
// and the next home mod m has one. The map is walked in ascending order, so the lowest such home
// wins. The home != (home + 1) % m check excludes m = 1, where a home would be its own neighbour.
TNeighbours Neighbours(int m, std::size_t same) {
  TRandom rng(17);
  std::map<int, std::vector<std::string>> byHome;
  for (;;) {
    const std::string k = RandomKey(rng).Text().substr(0, 4);
    const int h = static_cast<int>(ModelValue(THomeFunc::Hash1, k) % static_cast<std::uint32_t>(m));
    byHome[h].push_back(k);
    for (const auto& [home, keys] : byHome) {
      const auto next = byHome.find((home + 1) % m);
      if (keys.size() >= same && next != byHome.end() && home != (home + 1) % m)
        return {{keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(same)}, next->second[0], home};
    }
  }
}

// The raw Hash1 value before mod, as the texts print it inside "(Hash1: … mod m = h)".
std::string Sum(const std::string& key) { return std::to_string(ModelValue(THomeFunc::Hash1, key)); }

// Two keys of one home under the default scheme. The second's first probe finds the first key and
// names the next slot by the formula with i = 1, C1 = 1, C2 = 0. Deleting the first and adding it
// again makes the home a tombstone, and the text says the key would go there unless it is found
// further on.
TEST(Words, LinearProbing) {
  const TNeighbours n = Neighbours(11, 2);
  const std::string h = std::to_string(n.Home), h1 = std::to_string((n.Home + 1) % 11);
  TTableSetup setup;
  setup.Size = 11;
  TOtherTable table(setup);
  table.Add(n.Same[0]);
  const TTableTrace t = table.Add(n.Same[1]);
  EXPECT_EQ(EventTexts(t, kAscii),
            (std::vector<std::string>{
                "проба 1 (Hash1: " + Sum(n.Same[1]) + " mod 11 = " + h + "): ячейка " + h + " занята ключом «" +
                    n.Same[0] + "», дальше: (" + h + " + 1·1 + 0·1²) mod 11 = " + h1,
                "проба 2: ячейка " + h1 + " свободна: ключа нет, ключ помещён сюда"}));
  EXPECT_EQ(TableOutcomeText(t, kAscii), "ключ помещён в ячейку " + h1);
  table.Delete(n.Same[0]);
  const TTableTrace again = table.Add(n.Same[0]);
  EXPECT_EQ(EventTexts(again, kAscii)[0],
            "проба 1 (Hash1: " + Sum(n.Same[0]) + " mod 11 = " + h + "): ячейка " + h +
                " помечена удалённой (ключ «" + n.Same[0] +
                "»): первая удалённая на пути, ключ встанет сюда, если его нет дальше; поиск идёт дальше: (" + h +
                " + 1·1 + 0·1²) mod 11 = " + h1);
}

// The second key of one home meets a one-key chain, passes node 1 and is appended as node 2.
// Deleting the first key then finds it at node 1 and unlinks it.
TEST(Words, Chaining) {
  const TNeighbours n = Neighbours(7, 2);
  const std::string h = std::to_string(n.Home);
  TTableSetup setup;
  setup.Size = 7;
  setup.Scheme = TScheme::Chaining;
  TOtherTable table(setup);
  table.Add(n.Same[0]);
  EXPECT_EQ(EventTexts(table.Add(n.Same[1]), kAscii),
            (std::vector<std::string>{"ячейка " + h + " (Hash1: " + Sum(n.Same[1]) + " mod 7 = " + h + "): в цепочке 1 ключ",
                                      "звено 1: ключ «" + n.Same[0] + "» не тот, дальше по цепочке",
                                      "конец цепочки: ключа нет, ключ добавлен в конец цепочки ячейки " + h + " звеном 2"}));
  const TTableTrace d = table.Delete(n.Same[0]);
  EXPECT_EQ(EventTexts(d, kAscii).back(), "звено 1: ключ «" + n.Same[0] + "»: ключ найден, звено исключено из цепочки");
  EXPECT_EQ(TableOutcomeText(d, kAscii), "ключ удалён: был в цепочке ячейки " + h + ", звено 1");
}

// a sits at home h, c at h + 1, both at distance 0. Adding b (home h) passes a (0 is not less than
// b's 0), then at h + 1 finds c at 0 below b's 1. So b takes the slot, and c is carried at
// distance 1 to h + 2, which is free. Deleting b shifts c back to h + 1 (1 → 0). With three keys
// in 11 slots, h + 3 is free and ends the shift.
TEST(Words, RobinHoodDisplacesAndShiftsBack) {
  const TNeighbours n = Neighbours(11, 2);
  const int m = 11;
  const std::string h = std::to_string(n.Home), h1 = std::to_string((n.Home + 1) % m),
                    h2 = std::to_string((n.Home + 2) % m);
  TTableSetup setup;
  setup.Size = m;
  setup.Scheme = TScheme::RobinHood;
  TOtherTable table(setup);
  table.Add(n.Same[0]);
  table.Add(n.Next);
  const std::string a = "«" + n.Same[0] + "»", b = "«" + n.Same[1] + "»", c = "«" + n.Next + "»";
  EXPECT_EQ(EventTexts(table.Add(n.Same[1]), kAscii),
            (std::vector<std::string>{
                "проба 1 (Hash1: " + Sum(n.Same[1]) + " mod 11 = " + h + "): ячейка " + h + " занята ключом " + a +
                    " (расстояние 0), у искомого расстояние 0 — не больше: дальше ячейка " + h1,
                "проба 2: ячейка " + h1 + " занята ключом " + c + " (расстояние 0): ключа нет; у ключа " + b +
                    " расстояние 1 больше: " + b + " занимает ячейку, " + c + " несём дальше: ячейка " + h2 +
                    " (расстояние 1)",
                "проба 3: ячейка " + h2 + " свободна: ключ " + c + " помещён сюда (расстояние 1)"}));
  EXPECT_EQ(EventTexts(table.Delete(n.Same[1]), kAscii),
            (std::vector<std::string>{
                "проба 1 (Hash1: " + Sum(n.Same[1]) + " mod 11 = " + h + "): ячейка " + h + " занята ключом " + a +
                    " (расстояние 0), у искомого расстояние 0 — не больше: дальше ячейка " + h1,
                "проба 2: ячейка " + h1 + " занята ключом " + b + " (расстояние 1): ключ удалён, ячейка освобождена",
                "ключ " + c + " сдвигается из ячейки " + h2 + " в ячейку " + h1 + " (расстояние 1 → 0)",
                "ячейка " + std::to_string((n.Home + 3) % m) + " свободна: сдвиг окончен"}));
}

// Under Hash2 the three anagrams share both slots, so the third forces kicks. Texts number the
// tables from 1 while trace tables count from 0. words[0] is the look in table 1, words[1] the
// look in table 2, words[2] the first kick. After the fifth kick edcba is left without a place,
// and the last text reports the rebuilds with new functions tried and the table left as it was.
TEST(Words, CuckooKicksAndGivesUp) {
  TTableSetup setup;
  setup.Size = 11;
  setup.Scheme = TScheme::Cuckoo;
  setup.Home = THomeFunc::Hash2;
  setup.Kicks = 5;
  TOtherTable table(setup);
  table.Add(kAnagrams[0]);
  table.Add(kAnagrams[1]);
  const TTableTrace t = table.Add(kAnagrams[2]);
  const std::vector<std::string> words = EventTexts(t, kAscii);
  const int h1 = static_cast<int>(ModelValue(THomeFunc::Hash2, kAnagrams[2]) % 11);
  const int h2 = static_cast<int>(ModelValue(THomeFunc::Hash2, kAnagrams[2], 0x9D) % 11);
  const std::string s1 = std::to_string(h1), s2 = std::to_string(h2);
  EXPECT_EQ(words[0], "таблица 1, ячейка " + s1 + " (Hash2: " + std::to_string(ModelValue(THomeFunc::Hash2, kAnagrams[2])) +
                          " mod 11 = " + s1 + ") занята ключом «" + kAnagrams[0] + "»: дальше таблица 2, ячейка " + s2);
  EXPECT_EQ(words[2], "таблица 1, ячейка " + s1 + " занята ключом «" + kAnagrams[0] + "»: «" + kAnagrams[2] +
                          "» занимает её, «" + kAnagrams[0] + "» вытеснен (вытеснение 1) и идёт в ячейку " + s2 +
                          " таблицы 2");
  // caedb evicts abcde, which evicts edcba, which evicts caedb ... the
  // fifth kick is the last, and edcba is left over.
  const auto out = std::find(words.begin(), words.end(), "предел вытеснений (5) исчерпан: ключ «" + kAnagrams[1] + "» остался без места");
  ASSERT_NE(out, words.end());
  EXPECT_NE((out - 1)->find(": вытеснений уже 5, больше нельзя"), std::string::npos) << *(out - 1);
  EXPECT_EQ(words.back(), "ключ «" + kAnagrams[2] + "» не удалось разместить: перестроек с новыми функциями 8; таблица осталась как была");
  EXPECT_EQ(TableOutcomeText(t, kAscii), "ключ не размещён: таблица осталась как была");
}

// Three keys in 4 slots give 3/4 = 0.75, not above the threshold. The fourth makes 4/4 = 1.00, so
// the table grows to 8 and moves the 3 old keys, one text each. The new key's probes then restart
// at 1 in the new table. Each EventText must equal the matching entry of the whole list.
TEST(Words, GrowthAndTheKeysMoved) {
  TTableSetup setup;
  setup.Size = 4;
  setup.GrowAt = 0.75;
  TOtherTable table(setup);
  const std::vector<std::string> keys = {"ab", "cd", "ef", "gh"};
  for (int k = 0; k < 3; ++k) table.Add(keys[static_cast<std::size_t>(k)]);
  const TTableTrace t = table.Add(keys[3]);
  const std::vector<std::string> words = EventTexts(t, kAscii);
  const auto has = [&](const std::string& w) { return std::find(words.begin(), words.end(), w) != words.end(); };
  EXPECT_TRUE(has("α станет 4/4 = 1,00 > 0,75: таблица растёт с 4 до 8 ячеек, ключи переносятся по одному"));
  EXPECT_TRUE(has("все ключи перенесены; теперь ключ «gh» ставится в новую таблицу из 8 ячеек"));
  int moved = 0;
  for (const std::string& w : words) moved += w.find("переносится в новую таблицу") != std::string::npos;
  EXPECT_EQ(moved, 3);
  // After the place, the new key's probes count from 1 again.
  const auto place = std::find_if(words.begin(), words.end(), [](const std::string& w) { return w.rfind("все ключи", 0) == 0; });
  ASSERT_NE(place + 1, words.end());
  EXPECT_EQ((place + 1)->rfind("проба 1 (Hash1: ", 0), 0u) << *(place + 1);
  EXPECT_EQ(TableOutcomeText(t, kAscii).find("; таблица выросла до 8 ячеек") != std::string::npos, true);
  // Each step's words alone are those of the whole list.
  for (std::size_t k = 0; k < words.size(); ++k) EXPECT_EQ(EventText(t, k, kAscii), words[k]);
}

}  // namespace other_tables_test
