// Trials on the other tables (Tables.h): many tables of one setup, each
// filled with random keys, their costs measured at every count of keys n
// and summed. Seeded and deterministic as the experiments on the program's
// table are (Experiment.h): blocks of TrialBlock trials, block b drawing its
// keys from std::seed_seq{Seed, b}, so a run's figures depend on its setup
// alone, never on the threads, and a stopped run measured the first trials
// without a gap. The control is the experiments' TExperimentControl.
//
// What is measured at each n, over the trials whose n-th add stored a key:
//   - the n-th add's unsuccessful search in the table of n - 1 keys, and
//     its whole work (Robin Hood's displacements, cuckoo's kicks);
//   - the rebuild that add made, if any: keys moved and probes (the spikes
//     of growth), and the mean work per add up to n (the amortized cost);
//   - a successful search among the n keys, the spread (variance) of the
//     search costs and the longest (Robin Hood's point: a smaller spread
//     than linear probing's at the same load);
//   - the share of trials whose n-th add needed new functions (cuckoo) or
//     grew the table, and the table's mean size.
// Search costs are in TOpCost::Probes: slots looked at, and for chaining
// keys compared. The theory to set beside them, for the table's m and n,
// comes from lab/Theory.h; each point carries its n and mean m for it.
//
//   TTableTrialSetup setup;
//   setup.Table = {.Size = 64, .Scheme = TScheme::Chaining, .GrowAt = 1.0};
//   setup.Trials = 1000;
//   const TTableTrialResult r = RunTableTrials(setup, control.get());
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lab/Experiment.h"  // TrialBlock, TExperimentControl, MinTrials..MaxTrials
#include "lab/Tables.h"
#include "quality/Quality.h"

constexpr int MaxTrialKeys = 65536;

// The adds of a trial when the setup asks for none: m for open addressing
// and Robin Hood (a full table), 2m for chaining and cuckoo (past cuckoo's
// wall at half of its 2m slots it fails and the trial ends); with growth,
// 8 times those, so that it grows three times or more.
int DefaultTrialKeys(const TTableSetup& table);

struct TTableTrialSetup {
  TTableSetup Table;
  int Keys = 0;  // adds a trial makes, 1..MaxTrialKeys; 0 for DefaultTrialKeys
  std::int64_t Trials = DefaultTrials;  // MinTrials..MaxTrials
  std::uint32_t Seed = 0;
};

// One trial's figures; [n - 1] for n = 1..Inserted.
struct TTableTrialRecord {
  int Inserted = 0;
  int FailedAt = 0;  // the n of the add that failed (no room, or cuckoo's give-up); 0 for none
  std::vector<int> Search;         // the n-th add's unsuccessful search
  std::vector<int> Insert;         // its own work
  std::vector<int> RebuildProbes;  // its rebuild's
  std::vector<int> RebuildMoves;
  std::vector<std::uint8_t> NewFunctions;  // it needed new functions (cuckoo)
  std::vector<std::uint8_t> Grew;
  std::vector<int> Size;                       // m after it
  std::vector<std::int64_t> Successful;        // SuccessfulTotal after it
  std::vector<std::int64_t> SuccessfulSquares;
  std::vector<int> Longest;
};

// Runs trials of one setup; one object per thread.
class TTableTrialRunner {
 public:
  explicit TTableTrialRunner(const TTableTrialSetup& setup);  // throws as RunTableTrials
  // One trial on an empty table: each add draws its key with DrawRandomKey
  // from rng (a key drawn again is drawn anew: it would store nothing), up
  // to Keys adds or the first that fails.
  void Run(TRandom& rng, TTableTrialRecord& out);
  int Keys() const { return keys_; }

 private:
  TOtherTable table_;
  int keys_;
};

// The sums over trials. Counts are whole numbers; the sums of squares and
// spreads are doubles, added in the order of the trials, so that any number
// of threads gives the same bits.
struct TTableTrialSums {
  std::int64_t Trials = 0;
  std::int64_t Failed = 0, FailedAtSum = 0;
  std::vector<std::int64_t> Reached, Search, Insert, Rebuild, Moves, NewFunctions, Grew, Size, Successful,
      Longest, Cumulative;
  // SuccessfulSquares: of each trial's mean successful search; Spread: of
  // each trial's variance of its keys' search costs; Alpha: of n / slots.
  std::vector<double> SearchSquares, InsertSquares, SuccessfulSquares, Spread, Alpha;
  bool Cuckoo = false;  // slots are 2m

  explicit TTableTrialSums(int keys = 0);
  void Add(const TTableTrialRecord& r);
  void Add(const TTableTrialSums& other);
  friend bool operator==(const TTableTrialSums&, const TTableTrialSums&) = default;
};

// The measurement at n keys over the trials that got so far; means are none
// where none did, standard errors where fewer than two did.
struct TTablePoint {
  int N = 0;
  std::int64_t Reached = 0;
  std::optional<double> Size;   // mean m (each cuckoo table's)
  std::optional<double> Alpha;  // mean n / slots (cuckoo: of 2m)
  std::optional<double> SearchProbes, SearchProbesSE;  // unsuccessful, among n - 1 keys
  std::optional<double> InsertProbes, InsertProbesSE;
  std::optional<double> RebuildProbes, RebuildMoves;  // the n-th add's rebuild, 0 in most trials
  std::optional<double> Amortized;  // work per add up to n, rebuilds included
  std::optional<double> SuccessfulProbes, SuccessfulProbesSE;  // among n keys
  std::optional<double> Spread;     // the mean variance of the n keys' search costs
  std::optional<double> Longest;    // the mean longest search
  std::optional<double> NewFunctionsShare, GrewShare;
};

struct TTableTrialResult {
  TTableTrialSetup Setup;  // with Keys filled in
  std::int64_t Trials = 0;
  bool Interrupted = false;
  std::vector<TTablePoint> Points;  // [n - 1]
  std::int64_t FailedTrials = 0;
  std::optional<double> FailedShare, FirstFailureMeanN;
  TTableTrialSums Sums;
};

TTableTrialResult SummarizeTableTrials(const TTableTrialSetup& setup, const TTableTrialSums& sums,
                                       bool interrupted);

// Runs setup.Trials trials on `threads` threads (0: one a processor), the
// calling one among them, until done or control->Stop. Throws
// TTableSetupError for a table CheckSetup refuses and std::invalid_argument
// for Trials or Keys out of range.
TTableTrialResult RunTableTrials(const TTableTrialSetup& setup, TExperimentControl* control = nullptr,
                                 unsigned threads = 0);
