// A trial on each of the other tables beside the floor of the same work
// done bare: BM_TableTrial/scheme:k against BM_Floor_TableBare/scheme:k,
// and BM_TableTrialGrowth/scheme:k against BM_Floor_TableBareGrowth/scheme:k.
// Each floor draws the same keys from the same generator, takes the same
// homes, steps and cuckoo functions, compares the same keys and moves the
// same ones, into plain arrays, measuring and recording nothing. Both sides
// run the same number of adds on average per iteration, so their ratio is
// the one per add. Schemes: 0 linear, 1 quadratic, 2 double, 3 chaining,
// 4 Robin Hood, 5 cuckoo; m = 71 (cuckoo: two tables of 71, filled to 0.45).
#include <benchmark/benchmark.h>

#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "lab/TableTrial.h"

namespace {

// Indexed by the benchmark argument, so scheme:k runs kSchemes[k]; the trial and the floor share
// this order.
constexpr TScheme kSchemes[] = {TScheme::Linear,   TScheme::Quadratic, TScheme::Double,
                                TScheme::Chaining, TScheme::RobinHood, TScheme::Cuckoo};
constexpr int kSize = 71;
// Two cuckoo tables of 71 give 142 cells, and 64 keys fill them to about 0.45.
constexpr int kCuckooKeys = 64;

// Without growth the open schemes get exactly as many keys as slots, chaining twice that, and
// cuckoo its fixed count; with growth the table starts at 11 slots and takes 1000 keys through its
// rebuilds.
TTableTrialSetup Setup(TScheme scheme, bool grow) {
  TTableTrialSetup s;
  s.Table.Size = grow ? 11 : kSize;
  s.Table.Scheme = scheme;
  s.Table.Home = THomeFunc::Hash1;
  if (grow) {
    s.Table.GrowAt = DefaultGrowAt(scheme);
    s.Keys = 1000;
  } else {
    s.Keys = scheme == TScheme::Cuckoo ? kCuckooKeys : scheme == TScheme::Chaining ? 2 * kSize : kSize;
  }
  return s;
}

void Report(benchmark::State& state, std::int64_t adds) {
  state.SetItemsProcessed(adds);
  // kIsRate with kInvert turns the add count into seconds per add, the figure compared between
  // trial and floor.
  state.counters["per_add"] = benchmark::Counter(static_cast<double>(adds),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Trial(benchmark::State& state, bool grow) {
  TTableTrialRunner runner(Setup(kSchemes[state.range(0)], grow));
  TTableTrialRecord record;
  TRandom rng(1);
  std::int64_t adds = 0;
  // The generator runs on across iterations, so each run gets new keys while the whole sequence
  // stays the same from one benchmark run to the next.
  for (auto _ : state) {
    runner.Run(rng, record);
    benchmark::DoNotOptimize(record.Successful.data());
    adds += record.Inserted;
  }
  Report(state, adds);
}

void BM_TableTrial(benchmark::State& state) { Trial(state, false); }
BENCHMARK(BM_TableTrial)->ArgName("scheme")->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);
void BM_TableTrialGrowth(benchmark::State& state) { Trial(state, true); }
BENCHMARK(BM_TableTrialGrowth)->ArgName("scheme")->Arg(0)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

// ---- the bare floors

// A plain table of one scheme: keys in arrays, no counts, no trace.
struct TBare {
  TScheme Scheme = TScheme::Linear;
  int M = 0;
  std::vector<std::string> Keys;
  std::vector<std::uint8_t> Full;
  // Distance of each stored key from its home slot, read only by AddRobin.
  std::vector<int> Dist;                   // Robin Hood
  // Head and Tail are per bucket, -1 when empty; Next runs parallel to NodeKeys, ending a chain at
  // -1.
  std::vector<int> Head, Tail, Next;       // chaining: node indexes
  std::vector<std::string> NodeKeys;
  std::vector<std::int32_t> Offsets;       // quadratic
  int Period = 0;
  int Count = 0;

  void Reset(int m) {
    M = m;
    // Cuckoo keeps both tables in one array: table t's slot s is cell t*m+s.
    const int cells = Scheme == TScheme::Cuckoo ? 2 * m : m;
    Keys.assign(static_cast<std::size_t>(cells), std::string());
    Full.assign(static_cast<std::size_t>(cells), 0);
    Dist.assign(static_cast<std::size_t>(cells), 0);
    Head.assign(static_cast<std::size_t>(m), -1);
    Tail.assign(static_cast<std::size_t>(m), -1);
    Next.clear();
    NodeKeys.clear();
    // Quadratic probing visits only its period of distinct slots; the other schemes may visit all
    // m.
    Period = Scheme == TScheme::Quadratic ? QuadraticPeriod(TableQuadraticC1, TableQuadraticC2, m) : m;
    Offsets.resize(static_cast<std::size_t>(Period));
    // Offsets are measured from home 0, so AddOpen adds the real home and wraps once instead of
    // computing each quadratic probe again.
    for (int i = 0; i < Period; ++i) Offsets[static_cast<std::size_t>(i)] = ProbeSlotIn(0, i, 0, 1, m);
    Count = 0;
  }

  // 1 stored, 0 already there, -1 no room. `known`: a rebuild's key, known
  // to be absent, is compared with none.
  int Add(const std::string& key, bool known = false) {
    switch (Scheme) {
      case TScheme::Chaining: return AddChain(key, known);
      case TScheme::RobinHood: return AddRobin(key, known);
      case TScheme::Cuckoo: return AddCuckoo(key);
      default: return AddOpen(key, known);
    }
  }

  int AddOpen(const std::string& key, bool known) {
    // Home slot is the hash reduced modulo the table size, the same reduction every Add* uses.
    const int h = static_cast<int>(HomeValue(THomeFunc::Hash1, key) % static_cast<std::uint32_t>(M));
    int step = 1, period = Period;
    if (Scheme == TScheme::Double) {
      step = DoubleStepFor(key, M);
      // A step that shares a factor with M cycles early: with M 12 and step 8, gcd 4 gives a
      // period of 3 distinct slots before repeating.
      period = M / std::gcd(step, M);
    }
    for (int i = 0; i < period; ++i) {
      int s;
      if (Scheme == TScheme::Quadratic) {
        s = h + Offsets[static_cast<std::size_t>(i)];
        if (s >= M) s -= M;
      } else {
        s = static_cast<int>((h + static_cast<std::int64_t>(i) * step) % M);
      }
      // The first empty slot in the probe order takes the key; a duplicate can only sit before it,
      // so the search ends here.
      if (!Full[static_cast<std::size_t>(s)]) {
        Full[static_cast<std::size_t>(s)] = 1;
        Keys[static_cast<std::size_t>(s)] = key;
        ++Count;
        return 1;
      }
      // Skipped for rebuild keys, which saves every string comparison during Grow.
      if (!known && Keys[static_cast<std::size_t>(s)] == key) return 0;
    }
    // Every slot in the probe cycle was full and none held the key.
    return -1;
  }

  int AddChain(const std::string& key, bool known) {
    const auto h = static_cast<std::size_t>(HomeValue(THomeFunc::Hash1, key) % static_cast<std::uint32_t>(M));
    // The chain is scanned for the key only when it might already be there.
    if (!known)
      for (int n = Head[h]; n >= 0; n = Next[static_cast<std::size_t>(n)])
        if (NodeKeys[static_cast<std::size_t>(n)] == key) return 0;
    const int node = static_cast<int>(NodeKeys.size());
    NodeKeys.push_back(key);
    Next.push_back(-1);
    (Tail[h] < 0 ? Head[h] : Next[static_cast<std::size_t>(Tail[h])]) = node;
    Tail[h] = node;
    ++Count;
    return 1;
  }

  int AddRobin(const std::string& key, bool known) {
    const int h = static_cast<int>(HomeValue(THomeFunc::Hash1, key) % static_cast<std::uint32_t>(M));
    int s = h, d = 0;
    // The search stops at an empty slot or at a resident nearer its home than d, where the key
    // would have been placed had it been stored; known keys skip it with d 0 and s at home.
    for (; d < M && !known; ++d, s = s + 1 == M ? 0 : s + 1) {
      const auto k = static_cast<std::size_t>(s);
      if (!Full[k] || Dist[k] < d) break;
      if (Keys[k] == key) return 0;
    }
    // Checked after the search so a duplicate in a full table still reports 0; below M an empty
    // slot exists and the loop below ends.
    if (Count == M) return -1;
    std::string carried = key;
    for (;; ++d, s = s + 1 == M ? 0 : s + 1) {
      const auto k = static_cast<std::size_t>(s);
      if (!Full[k]) {
        Full[k] = 1;
        Keys[k] = std::move(carried);
        Dist[k] = d;
        ++Count;
        return 1;
      }
      // The carried key takes the slot of a resident closer to home, and that resident travels on
      // with its own distance.
      if (Dist[k] < d) {
        std::swap(Keys[k], carried);
        std::swap(Dist[k], d);
      }
    }
  }

  int CuckooSlot(int t, const std::string& key) const {
    return static_cast<int>(HomeValue(THomeFunc::Hash1, key, CuckooSalt(0, t)) % static_cast<std::uint32_t>(M));
  }

  int AddCuckoo(const std::string& key) {
    const int h[2] = {CuckooSlot(0, key), CuckooSlot(1, key)};
    // The key can only be in one of its two cells, so both are checked before anything moves.
    for (int t = 0; t < 2; ++t) {
      const auto k = static_cast<std::size_t>(t * M + h[t]);
      if (Full[k] && Keys[k] == key) return 0;
    }
    for (int t = 0; t < 2; ++t) {
      const auto k = static_cast<std::size_t>(t * M + h[t]);
      if (!Full[k]) {
        Full[k] = 1;
        Keys[k] = key;
        ++Count;
        return 1;
      }
    }
    // Both cells taken: the key evicts table 0's resident, each evicted key goes to its cell in
    // the other table, up to DefaultKicks(M)+1 moves.
    std::string carried = key;
    int t = 0, s = h[0];
    for (int kicks = 0; kicks <= DefaultKicks(M); ++kicks) {
      const auto k = static_cast<std::size_t>(t * M + s);
      if (!Full[k]) {
        Full[k] = 1;
        Keys[k] = std::move(carried);
        ++Count;
        return 1;
      }
      std::swap(Keys[k], carried);
      t = 1 - t;
      // The evicted key's slot is computed for the table it now moves into.
      s = CuckooSlot(t, carried);
    }
    return -1;  // the trial would rebuild here: the floor stops
  }

  // Rebuilds into the grown size, keys in slot order.
  void Grow() {
    std::vector<std::string> keys;
    // Chaining collects bucket by bucket in chain order; the other schemes in cell order, cuckoo's
    // table 0 before table 1.
    if (Scheme == TScheme::Chaining) {
      for (int s = 0; s < M; ++s)
        for (int n = Head[static_cast<std::size_t>(s)]; n >= 0; n = Next[static_cast<std::size_t>(n)])
          keys.push_back(std::move(NodeKeys[static_cast<std::size_t>(n)]));
    } else {
      for (std::size_t k = 0; k < Keys.size(); ++k)
        if (Full[k]) keys.push_back(std::move(Keys[k]));
    }
    // Reset reallocates every array, dropping the moved-from strings, before the keys are added
    // back unchecked.
    Reset(GrownSize(M));
    for (const std::string& k : keys) Add(k, true);
  }
};

void Floor(benchmark::State& state, bool grow) {
  const TTableTrialSetup setup = Setup(kSchemes[state.range(0)], grow);
  TBare bare;
  bare.Scheme = setup.Table.Scheme;
  // Read only when grow is set; the fixed-size floors never grow.
  const double growAt = setup.Table.GrowAt.value_or(0);
  TRandom rng(1);
  Str255 key{};
  std::string k;
  std::int64_t adds = 0;
  for (auto _ : state) {
    bare.Reset(setup.Table.Size);
    for (int n = 0; n < setup.Keys; ++n) {
      int stored = 0;
      // A duplicate draw returns 0 and is drawn again, so each counted add is a new key.
      while (stored == 0) {
        DrawRandomKey(key, rng);
        k.assign(key.View());
        if (grow) {
          const int slots = bare.Scheme == TScheme::Cuckoo ? 2 * bare.M : bare.M;
          // The check counts the key about to go in: at 11 slots and a threshold of 0.5, the sixth
          // key gives 6/11 ≈ 0.55 and grows the table first.
          if (static_cast<double>(bare.Count + 1) / slots > growAt) bare.Grow();
        }
        stored = bare.Add(k);
      }
      // A full table ends the iteration early, and only stored keys count toward adds.
      if (stored < 0) break;
      ++adds;
    }
    benchmark::DoNotOptimize(bare.Keys.data());
  }
  Report(state, adds);
}

void BM_Floor_TableBare(benchmark::State& state) { Floor(state, false); }
BENCHMARK(BM_Floor_TableBare)->ArgName("scheme")->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);
void BM_Floor_TableBareGrowth(benchmark::State& state) { Floor(state, true); }
BENCHMARK(BM_Floor_TableBareGrowth)->ArgName("scheme")->Arg(0)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
