// Experiments with open addressing: many small tables of their own, never
// the program's, each filled with random keys until it is full or an insert
// fails, their probe counts measured at every fill n = 1..71 and set
// against theory. Plain standard C++, no globals: a run may go on any
// thread, and several at once, while another thread watches its progress
// and may stop it.
//
// Typical use from a window (worker thread, progress bar, stop button):
//
//   TExperimentSetup setup;             // chosen in the window
//   setup.Home = THTable::Hash2;
//   setup.Step = TStepRule::Double;
//   setup.Trials = 10000;
//   setup.Seed = ClockSeed();
//   auto control = std::make_shared<TExperimentControl>();
//   // on the worker: TExperimentResult r = RunExperiment(setup, control.get());
//   // on a timer:    bar->setValue(control->TrialsDone.load() * 100 / setup.Trials);
//   // stop button:   control->Stop = true;   (r.Interrupted then tells so)
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "hash/UHash.h"
#include "quality/Quality.h"
#include "quality/Yardstick.h"

// ---- the probe steps

// Each step probes slot ProbeSlot(h, i, c1, c2) at probe i = 0, 1, ... from
// the home slot h, the table's own formula, with
//   linear:    c1 = 1, c2 = 0 (LinearC1, LinearC2; what the program's table does);
//   quadratic: c1, c2 as chosen; with c2 != 0 a path reaches only some of the
//              slots (with c1 = 0, c2 = 1 the 36 slots h + i^2), so an insert
//              can fail while free slots remain;
//   double:    c1 = DoubleHashStep(key), c2 = 0: the step is a second
//              function of the key, 1..70, never 0 modulo 71.
enum class TStepRule { Linear, Quadratic, Double };

// The coefficients a quadratic step starts from: the classic h + i^2.
constexpr std::int32_t DefaultQuadraticC1 = 0;
constexpr std::int32_t DefaultQuadraticC2 = 1;

// The step of double hashing for a key: 1 + (Fnv1a(key bytes) mod 70),
// 1..70. Why this function: the step must never be 0 modulo 71 (or the path
// would stand still), and 71 being prime, every step 1..70 walks through all
// 71 slots, so double hashing fails an insert only in a full table. And the
// step must not follow from the home slot: a step made from Hash1..Hash3
// would, for that home function, be the same for all keys of one home, and
// those keys would share one path (the clustering double hashing is meant to
// avoid). FNV-1a mixes every byte into 32 bits and is unrelated to the three
// 8-bit byte sums, so for each home function keys of one home get steps
// spread over 1..70.
int DoubleHashStep(const Str255& key);

// The rule in words for the window and the tool to show, UTF-8.
inline constexpr const char* DoubleHashStepRule = "шаг = 1 + (FNV-1a(ключ) mod 70), от 1 до 70";

// ---- what is run

constexpr std::int64_t MinTrials = 1;
constexpr std::int64_t MaxTrials = 10000000;
constexpr std::int64_t DefaultTrials = 1000;

struct TExperimentSetup {
  // The home-slot function: THTable::Hash1, Hash2 or Hash3. Any function
  // returning 0..70 will do (the tests give one of their own).
  THashFunc Home = THTable::Hash1;
  TStepRule Step = TStepRule::Linear;
  // The coefficients of a quadratic step; the other steps ignore them.
  std::int32_t C1 = DefaultQuadraticC1;
  std::int32_t C2 = DefaultQuadraticC2;
  std::int64_t Trials = DefaultTrials;  // MinTrials..MaxTrials
  std::uint32_t Seed = 0;
};

// ---- one trial

// The fills at which a trial measures its longest run of full slots: the
// nearest to alpha = 0.5, 0.75 and 0.9 (n = 36, 53, 64 of 71).
constexpr int ClusterFillCount = 3;
constexpr std::array<int, ClusterFillCount> ClusterFills{36, 53, 64};

struct TTrialResult {
  // Keys stored, one per insert in order: 71, unless an insert failed first.
  int Inserted = 0;
  // [n - 1] for n = 1..Inserted: the slots the n-th insert examined, up to
  // and including the free one it took. No key is ever deleted, so this is
  // also the cost of an unsuccessful search in the table of n - 1 keys.
  std::array<int, TableSize> InsertProbes{};
  // [n - 1]: the slots examined by a search for each of the n keys present
  // after the n-th insert, summed. A search stops at the first slot holding
  // its key, so a key drawn twice costs its first copy's search both times.
  std::array<int, TableSize> SuccessfulSum{};
  // The n of the insert that found no free slot on its path while free
  // slots remained (that insert examined 71 slots, as THTable::Insert
  // does), or 0 when none failed.
  int FailedAt = 0;
  // The longest run of full slots at the end, counted around from slot 70
  // to slot 0 as the linear step goes; 71 in a full table.
  int LongestCluster = 0;
  // The same just after the n-th insert for each n of ClusterFills; 0 when
  // the trial did not get so far.
  std::array<int, ClusterFillCount> LongestClusterAt{};
};

// Runs trials of one setup (its Trials and Seed aside). One object per
// thread: it keeps its scratch table between trials.
class TTrialRunner {
 public:
  explicit TTrialRunner(const TExperimentSetup& setup);

  // One trial on an empty table of its own: each insert draws its key with
  // RandomKey's draws from rng (DrawRandomKey), takes its home slot from
  // setup.Home and probes as the step says, storing into the first free slot
  // exactly as THTable::Insert would; until the table is full or an insert
  // fails.
  void Run(TRandom& rng, TTrialResult& out);
  TTrialResult Run(TRandom& rng) {
    TTrialResult r;
    Run(rng, r);
    return r;
  }
  // The same with the given keys in place of random ones, for as long as
  // there are keys (and the table has room and no insert fails).
  void Run(std::span<const Str255> keys, TTrialResult& out);

 private:
  template <typename Draw>
  void Fill(int count, Draw draw, TTrialResult& out);
  template <TStepRule K, typename Draw>
  void FillWith(int count, Draw draw, TTrialResult& out);

  THashFunc home_;
  TStepRule step_;
  // ProbeSlot(0, i, c1, c2) for i = 0..71; slot i is home + offsets_[i]
  // modulo 71 (the same residue).
  std::array<std::int32_t, TableSize + 1> offsets_{};
  // The keys in the order they were inserted; only each one's length and
  // first characters mean anything.
  std::array<Str255, TableSize> keys_;
};

// ---- many trials

// The trials run in blocks of TrialBlock: trial t is trial t % TrialBlock of
// block t / TrialBlock, and block b draws its keys from one TRandom seeded
// with std::seed_seq{Seed, b}. So a trial's keys depend on the seed and its
// number alone, never on the threads or on the other trials; and the first
// k trials of any run are those of every run with that seed. A run keeps
// sums, never the trials: its memory is the same for 1 trial as for
// MaxTrials.
constexpr int TrialBlock = 256;

// The whole-number sums trials add up to. Being integers they come out the
// same in any order of adding, which keeps runs on any number of threads
// identical. [n - 1] as in TTrialResult.
struct TExperimentSums {
  std::int64_t Trials = 0;
  std::array<std::int64_t, TableSize> Reached{};  // trials whose n-th insert succeeded
  std::array<std::int64_t, TableSize> InsertSum{};
  std::array<std::int64_t, TableSize> InsertSquares{};
  std::array<std::int64_t, TableSize> SuccessfulSum{};  // of TTrialResult::SuccessfulSum
  std::array<std::int64_t, TableSize> SuccessfulSquares{};
  std::int64_t Failed = 0;       // trials with an insert that failed
  std::int64_t FailedAtSum = 0;  // the sum of their FailedAt
  std::int64_t ClusterSum = 0;   // of LongestCluster over all trials
  // Of LongestClusterAt, over the trials that reached each fill.
  std::array<std::int64_t, ClusterFillCount> ClusterAtSum{};

  void Add(const TTrialResult& trial);
  void Add(const TExperimentSums& other);
  friend bool operator==(const TExperimentSums&, const TExperimentSums&) = default;
};

// The measurement at fill n, over the trials whose n-th insert succeeded
// (with a step that reaches every slot, all of them). Means are nullopt when
// no trial got so far, standard errors (of the mean, from the sample
// variance) when fewer than two did.
struct TFillPoint {
  std::int64_t Reached = 0;
  // The mean probes of the n-th insert: an unsuccessful search at
  // alpha = (n - 1) / 71.
  std::optional<double> InsertProbes;
  std::optional<double> InsertProbesSE;
  // The mean over trials of each trial's mean successful search over its n
  // keys: a successful search at alpha = n / 71.
  std::optional<double> SuccessfulProbes;
  std::optional<double> SuccessfulProbesSE;
};

// The theory beside the measurement at fill n, for this table of 71 slots:
// the unsuccessful search among the n - 1 keys the n-th insert meets, the
// successful one among n keys (Theory.h). nullopt where a figure is
// infinite.
struct TFillTheory {
  std::optional<double> LinearSuccessful;       // exact, linear probing
  std::optional<double> LinearUnsuccessful;
  std::optional<double> UniformSuccessful;      // exact, uniform hashing
  std::optional<double> UniformUnsuccessful;
  std::optional<double> QuadraticSuccessful;    // the secondary-clustering estimate
  std::optional<double> QuadraticUnsuccessful;  // at alpha = (n - 1)/71 and n/71
};
TFillTheory TheoryAtFill(int n);  // n = 1..71

// The figure of the theory that models a step, exact or estimated: linear
// probing for the linear step, the estimate for the quadratic one, uniform
// hashing for double hashing (which comes close to it).
std::optional<double> StepTheory(const TFillTheory& t, TStepRule step, bool successful);

// The limits for a table without end beside the measurement at fill n,
// each at the alpha of what it is compared with: the unsuccessful ones at
// (n - 1) / 71, the n-th insert's table; the successful ones at n / 71.
// nullopt where a limit is infinite (the successful ones at n = 71). At 71
// slots they stand far above the exact figures at high loads: they are
// shown only as what they are.
struct TFillEstimates {
  std::optional<double> LinearSuccessful;     // 1/2 (1 + 1/(1 - a))
  std::optional<double> LinearUnsuccessful;   // 1/2 (1 + 1/(1 - a)^2)
  std::optional<double> UniformSuccessful;    // (1/a) ln(1/(1 - a))
  std::optional<double> UniformUnsuccessful;  // 1/(1 - a)
};
TFillEstimates EstimatesAtFill(int n);  // n = 1..71

// The load factor after n keys: n / 71.
constexpr double FillAlpha(int n) { return static_cast<double>(n) / TableSize; }

// A mean late in a run whose step can fail an insert covers only the trials
// that got so far; below this share of the trials it is marked as such.
constexpr double WellReachedShare = 0.95;
bool WellReached(std::int64_t reached, std::int64_t trials);

// ---- what an ideal 8-bit function does

// The three functions send an 8-bit sum to slot (sum mod 71): 4 of the 256
// sums to each of slots 0..42, 3 to each of 43..70. The reference run of a
// step draws its homes from that staircase, each sum equally likely, and
// probes with the same step (double hashing: a step uniform over 1..70), so
// that it shows what the best 8-bit function does: measured against it, a
// function's own faults; against the exact theory, the cost of 8 bits.
// Seeded: the same figures on every run of the same step.
constexpr std::int64_t EightBitReferenceTrials = 4000;

struct TReferenceRun {
  std::int64_t Trials = 0;
  std::array<TFillPoint, TableSize> Points;  // [n - 1], as a run's
  std::array<std::optional<double>, ClusterFillCount> LongestClusterAt;
};

// The reference run of a setup's step (its C1, C2 for the quadratic one;
// its home function, trials and seed aside), worked out once a process and
// kept; safe from any thread.
std::shared_ptr<const TReferenceRun> EightBitReference(const TExperimentSetup& setup);

// The home an ideal 8-bit function gives a key of the reference run: its
// first byte, the sum, modulo 71.
std::uint8_t EightBitHome(const Str255& key);

struct TExperimentResult {
  TExperimentSetup Setup;
  // The trials measured: Setup.Trials, or when the run was stopped the first
  // ones that had finished (numbered from 0 without a gap), exactly what a
  // run of that many trials with the same seed gives.
  std::int64_t Trials = 0;
  bool Interrupted = false;                  // stopped before Setup.Trials were measured
  std::array<TFillPoint, TableSize> Points;  // [n - 1]
  std::int64_t FailedTrials = 0;             // an insert failed while free slots remained
  std::optional<double> FailedShare;         // FailedTrials / Trials
  std::optional<double> FirstFailureMeanN;   // the mean n of those failures
  std::optional<double> LongestClusterMean;  // over all trials
  // Over the trials that reached each fill of ClusterFills.
  std::array<std::optional<double>, ClusterFillCount> LongestClusterAt;
  TExperimentSums Sums;                      // what the figures are made from
  // The ideal 8-bit function with the same step, to set beside the figures.
  std::shared_ptr<const TReferenceRun> EightBit;
};

TExperimentResult Summarize(const TExperimentSetup& setup, const TExperimentSums& sums,
                            bool interrupted);

// Shared with the thread that runs an experiment; the caller owns it and
// keeps it alive for the run.
struct TExperimentControl {
  // Set from any thread to stop: each worker finishes the trial in hand.
  std::atomic<bool> Stop{false};
  // Trials finished so far, for a progress bar; polled from any thread.
  // Each run counts from 0. A stopped run may have finished a few more than
  // its result holds.
  std::atomic<std::int64_t> TrialsDone{0};
};

// Runs setup.Trials trials on `threads` threads (0: one a processor), the
// calling one among them, and returns when all are done or, after
// control->Stop was set, when the trials in hand are. The numbers depend on
// the setup alone (see TrialBlock), not on the threads. std::invalid_argument
// for a setup with no home function or Trials outside MinTrials..MaxTrials.
TExperimentResult RunExperiment(const TExperimentSetup& setup,
                                TExperimentControl* control = nullptr, unsigned threads = 0);
