// The experiments: one trial against THTable::Insert and the plain probe
// formulas, the sums and figures, the estimates, and large seeded runs
// against the exact expectations of a 71-slot table.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <random>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "hash/Stats.h"
#include "lab/Experiment.h"

namespace {

// ---- test-only home functions

// 64 well-mixed bits of the key's bytes (FNV-1a 64, then splitmix64's
// finalizer).
std::uint64_t Mixed(const Str255& key) {
  std::uint64_t x = 14695981039346656037ull;
  for (const char c : key.View()) x = (x ^ static_cast<std::uint8_t>(c)) * 1099511628211ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}
// Every slot equally likely: what the classic analysis assumes.
std::uint8_t UniformHome(const Str255& key) { return static_cast<std::uint8_t>(Mixed(key) % 71); }
// An ideal 8-bit hash reduced modulo 71, as the program's functions reduce
// their 8-bit sums: 256 = 3 * 71 + 43, so slots 0..42 come 4 times in 256,
// slots 43..70 only 3 times.
std::uint8_t Ideal8BitHome(const Str255& key) {
  return static_cast<std::uint8_t>((Mixed(key) & 0xFF) % 71);
}

// ---- the exact expectations of linear probing in a table of M slots with
// every home equally likely: Q_r(M, N) = sum over k of C(r + k, k) N^(k) / M^k
// with N^(k) the falling power. An unsuccessful search among N keys examines
// 1/2 (1 + Q_1(M, N)) slots on average, a successful one 1/2 (1 + Q_0(M, N - 1)).
double Q(int r, int M, int N) {
  double term = 1, sum = 0;
  for (int k = 0; k <= N; ++k) {
    sum += (r == 0 ? 1 : k + 1) * term;
    term *= static_cast<double>(N - k) / M;
  }
  return sum;
}
double ExactUnsuccessful(int keys) { return 0.5 * (1 + Q(1, TableSize, keys)); }
double ExactSuccessful(int keys) { return 0.5 * (1 + Q(0, TableSize, keys - 1)); }

TExperimentSetup MakeSetup(THashFunc home, TStepRule step, std::int64_t trials, std::uint32_t seed,
                           std::int32_t c1 = DefaultQuadraticC1,
                           std::int32_t c2 = DefaultQuadraticC2) {
  TExperimentSetup setup;
  setup.Home = home;
  setup.Step = step;
  setup.C1 = c1;
  setup.C2 = c2;
  setup.Trials = trials;
  setup.Seed = seed;
  return setup;
}

std::vector<Str255> DrawKeys(TRandom rng, int count) {
  std::vector<Str255> keys;
  for (int n = 0; n < count; ++n) keys.push_back(RandomKey(rng));
  return keys;
}

// ---- one trial against the table itself

// The table's own steps: THTable with these coefficients, Hash1 homes.
struct TCoefficients {
  std::int32_t c1, c2;
};

// Replays keys through THTable::Insert (with C1 set to the key's double
// hashing step when double) until one fails, and checks every figure of the
// trial that inserted them.
void ExpectTrialIsWhatInsertDoes(const TTrialResult& trial, const std::vector<Str255>& keys,
                                 TStepRule step, TCoefficients c) {
  TNullView view;
  THTable table(view, c.c1, c.c2);
  const auto stepFor = [&](const Str255& key) {
    if (step == TStepRule::Double) table.C1 = DoubleHashStep(key);
  };
  std::size_t n = 0;
  bool failed = false;
  for (; n < keys.size() && !failed; ++n) {
    stepFor(keys[n]);
    TProbeTrace trace;
    if (!table.Insert({keys[n], Str255::From("x")}, &trace)) {
      EXPECT_EQ(trace.size(), 71u);
      failed = true;
      break;
    }
    ASSERT_EQ(trial.InsertProbes[n], static_cast<int>(trace.size())) << "insert " << n + 1;
    // Every key present, searched for as the table searches.
    int sum = 0;
    for (std::size_t k = 0; k <= n; ++k) {
      TProbeTrace search;
      stepFor(keys[k]);
      EXPECT_GE(table.IndexOf(keys[k], &search), 0);
      sum += static_cast<int>(search.size());
    }
    ASSERT_EQ(trial.SuccessfulSum[n], sum) << "after insert " << n + 1;
  }
  EXPECT_EQ(trial.Inserted, static_cast<int>(n));
  EXPECT_EQ(trial.FailedAt, failed ? static_cast<int>(n) + 1 : 0);
  // The longest run of full slots, from the table's states, around the end.
  int longest = 0;
  for (int start = 0; start < TableSize; ++start) {
    int run = 0;
    while (run < TableSize &&
           table.Slots[static_cast<std::size_t>((start + run) % TableSize)].State == ssFull)
      ++run;
    longest = std::max(longest, run);
  }
  EXPECT_EQ(trial.LongestCluster, longest);
}

TEST(Trial, IsWhatInsertDoesForEveryStep) {
  struct TCase {
    TStepRule step;
    TCoefficients c;
  };
  const TCase cases[] = {
      {TStepRule::Linear, {LinearC1, LinearC2}},
      {TStepRule::Quadratic, {0, 1}},
      {TStepRule::Quadratic, {1, 1}},
      {TStepRule::Quadratic, {3, -5}},
      {TStepRule::Quadratic, {INT32_MIN, INT32_MAX}},
      {TStepRule::Quadratic, {1, 0}},
      {TStepRule::Double, {0, 0}},
  };
  for (const TCase& c : cases) {
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
      SCOPED_TRACE(::testing::Message() << "step " << static_cast<int>(c.step) << " C1 " << c.c.c1
                                        << " C2 " << c.c.c2 << " seed " << seed);
      TTrialRunner runner(MakeSetup(THTable::Hash1, c.step, 1, 0, c.c.c1, c.c.c2));
      TRandom rng(seed);
      const std::vector<Str255> keys = DrawKeys(rng, TableSize);
      const TTrialResult trial = runner.Run(rng);
      ExpectTrialIsWhatInsertDoes(trial, keys, c.step, c.c);
      // The trial drew exactly one RandomKey an insert.
      TRandom after(seed);
      for (int n = 0; n < trial.Inserted + (trial.FailedAt ? 1 : 0); ++n) RandomKey(after);
      EXPECT_EQ(rng, after);
    }
  }
}

TEST(Trial, AKeyDrawnTwiceCostsItsFirstCopysSearch) {
  // Keys that all start at slot 7, some repeated: each copy lies further
  // along the path, but a search stops at the first.
  std::vector<Str255> homed;
  for (int n = 0; homed.size() < 4; ++n) {
    const Str255 k = Str255::From("k" + std::to_string(n));
    if (THTable::Hash1(k) == 7) homed.push_back(k);
  }
  const std::vector<Str255> keys{homed[0], homed[1], homed[0], homed[2],
                                 homed[1], homed[0], homed[3]};
  TTrialRunner runner(MakeSetup(THTable::Hash1, TStepRule::Linear, 1, 0));
  TTrialResult trial;
  runner.Run(keys, trial);
  EXPECT_EQ(trial.Inserted, 7);
  EXPECT_EQ(trial.FailedAt, 0);  // ran out of keys, nothing failed
  const int probes[] = {1, 2, 3, 4, 5, 6, 7};
  // Searches: homed[0] 1, homed[1] 2, homed[2] 4, homed[3] 7.
  const int sums[] = {1, 3, 4, 8, 10, 11, 18};
  for (std::size_t n = 0; n < 7; ++n) {
    EXPECT_EQ(trial.InsertProbes[n], probes[n]) << n;
    EXPECT_EQ(trial.SuccessfulSum[n], sums[n]) << n;
  }
  EXPECT_EQ(trial.LongestCluster, 7);
  ExpectTrialIsWhatInsertDoes(trial, keys, TStepRule::Linear, {1, 0});
}

TEST(Trial, ReusedResultHoldsOnlyTheNewTrial) {
  TTrialRunner runner(MakeSetup(THTable::Hash1, TStepRule::Linear, 1, 0));
  TTrialResult trial;
  TRandom rng(5);
  runner.Run(rng, trial);
  ASSERT_EQ(trial.Inserted, 71);
  const std::vector<Str255> two{Str255::From("abc"), Str255::From("cba")};
  runner.Run(two, trial);
  EXPECT_EQ(trial.Inserted, 2);
  EXPECT_EQ(trial.InsertProbes[2], 0);
  EXPECT_EQ(trial.SuccessfulSum[70], 0);
  EXPECT_EQ(trial.LongestCluster, 1);  // homes 7 and 3
}

// ---- the quadratic and the double step

// The slots (h + i^2) mod 71 reaches, worked with plain integers.
std::set<int> SquaresFrom(int h) {
  std::set<int> slots;
  for (long long i = 0; i < TableSize; ++i) slots.insert(static_cast<int>((h + i * i) % TableSize));
  return slots;
}

TEST(Quadratic, ReachesExactlyTheSlotsOfHPlusISquaredAndFailsWithFreeSlots) {
  // 71 is prime: 0 and the 35 quadratic residues.
  for (int h = 0; h < TableSize; ++h) ASSERT_EQ(SquaresFrom(h).size(), 36u) << h;

  TTrialRunner runner(MakeSetup(THTable::Hash1, TStepRule::Quadratic, 1, 0, 0, 1));
  int failed = 0;
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    TRandom rng(seed);
    const std::vector<Str255> keys = DrawKeys(rng, TableSize);
    const TTrialResult trial = runner.Run(rng);
    std::array<bool, TableSize> full{};
    for (int n = 0; n < trial.Inserted; ++n) {
      const int h = THTable::Hash1(keys[static_cast<std::size_t>(n)]);
      // The first free slot in the order i = 0, 1, ...: its i gives the probes.
      int want = -1;
      long long i = 0;
      for (; i < TableSize && want < 0; ++i)
        if (!full[static_cast<std::size_t>((h + i * i) % TableSize)])
          want = static_cast<int>((h + i * i) % TableSize);
      ASSERT_GE(want, 0) << "seed " << seed << " insert " << n + 1;
      ASSERT_EQ(trial.InsertProbes[static_cast<std::size_t>(n)], i) << "seed " << seed;
      ASSERT_TRUE(SquaresFrom(h).count(want));
      full[static_cast<std::size_t>(want)] = true;
    }
    if (trial.FailedAt == 0) {
      EXPECT_EQ(trial.Inserted, TableSize);
      continue;
    }
    ++failed;
    EXPECT_EQ(trial.FailedAt, trial.Inserted + 1);
    // Every slot its home reaches is full, and free slots remain.
    const int h = THTable::Hash1(keys[static_cast<std::size_t>(trial.Inserted)]);
    for (const int s : SquaresFrom(h))
      EXPECT_TRUE(full[static_cast<std::size_t>(s)]) << "seed " << seed;
    EXPECT_LT(trial.Inserted, TableSize);
  }
  EXPECT_GT(failed, 150);  // most trials end in a failure (about 70 %)

  const TExperimentResult r =
      RunExperiment(MakeSetup(THTable::Hash1, TStepRule::Quadratic, 2000, 9, 0, 1));
  EXPECT_GT(r.FailedTrials, 1000);
  EXPECT_DOUBLE_EQ(r.FailedShare.value(), static_cast<double>(r.FailedTrials) / 2000);
  // A trial either fails or fills the table.
  EXPECT_EQ(r.FailedTrials + r.Points[70].Reached, 2000);
  // Up to 36 keys every insert finds a slot, whatever is full.
  EXPECT_EQ(r.Points[35].Reached, 2000);
  EXPECT_GT(r.FirstFailureMeanN.value(), 36);
  EXPECT_LT(r.FirstFailureMeanN.value(), 71);
}

TEST(Double, StepsOneToSeventySpreadOverKeysOfOneHome) {
  TRandom rng(3);
  // For each home function, the steps of the keys that share one home: all
  // 70 of them, so keys of one home do not share one path.
  for (const THashFunc home : {THTable::Hash1, THTable::Hash2, THTable::Hash3}) {
    std::array<std::set<int>, TableSize> steps;
    for (int k = 0; k < 100000; ++k) {
      const Str255 key = RandomKey(rng);
      const int step = DoubleHashStep(key);
      ASSERT_GE(step, 1);
      ASSERT_LE(step, 70);
      steps[home(key)].insert(step);
    }
    for (int h = 0; h < TableSize; ++h) {
      if (!steps[static_cast<std::size_t>(h)].empty()) {
        EXPECT_EQ(steps[static_cast<std::size_t>(h)].size(), 70u) << "home " << h;
      }
    }
  }
  EXPECT_EQ(Fnv1a(""), 2166136261u);
  EXPECT_EQ(Fnv1a("a"), 0xE40C292Cu);  // the published test vector
  EXPECT_EQ(DoubleHashStep(Str255::From("a")), static_cast<int>(1 + 0xE40C292Cu % 70));
}

TEST(Double, NeverFailsBeforeTheTableIsFull) {
  for (const THashFunc home : {THTable::Hash1, THTable::Hash2, THTable::Hash3}) {
    const TExperimentResult r = RunExperiment(MakeSetup(home, TStepRule::Double, 3000, 4));
    EXPECT_EQ(r.FailedTrials, 0);
    EXPECT_FALSE(r.FirstFailureMeanN.has_value());
    EXPECT_EQ(r.Points[70].Reached, 3000);
    EXPECT_DOUBLE_EQ(r.LongestClusterMean.value(), 71);
  }
}

// ---- sums, figures and estimates

TEST(Summary, FiguresFromHandMadeTrials) {
  TTrialResult a, b;
  a.Inserted = 3;
  a.InsertProbes = {1, 2, 4};
  a.SuccessfulSum = {1, 3, 7};
  a.LongestCluster = 3;
  b.Inserted = 2;
  b.InsertProbes = {1, 1};
  b.SuccessfulSum = {1, 2};
  b.FailedAt = 3;
  b.LongestCluster = 1;
  TExperimentSums sums;
  sums.Add(a);
  sums.Add(b);
  const TExperimentResult r = Summarize(TExperimentSetup{}, sums, true);
  EXPECT_EQ(r.Trials, 2);
  EXPECT_TRUE(r.Interrupted);
  EXPECT_EQ(r.Points[0].Reached, 2);
  EXPECT_DOUBLE_EQ(r.Points[0].InsertProbes.value(), 1);
  EXPECT_DOUBLE_EQ(r.Points[0].InsertProbesSE.value(), 0);
  EXPECT_DOUBLE_EQ(r.Points[1].InsertProbes.value(), 1.5);
  // Two values 2 and 1: sample variance 0.5, standard error sqrt(0.5 / 2).
  EXPECT_DOUBLE_EQ(r.Points[1].InsertProbesSE.value(), 0.5);
  // Means over 2 keys: 3/2 and 2/2.
  EXPECT_DOUBLE_EQ(r.Points[1].SuccessfulProbes.value(), 1.25);
  EXPECT_DOUBLE_EQ(r.Points[1].SuccessfulProbesSE.value(), 0.25);
  EXPECT_EQ(r.Points[2].Reached, 1);
  EXPECT_DOUBLE_EQ(r.Points[2].SuccessfulProbes.value(), 7.0 / 3);
  EXPECT_FALSE(r.Points[2].InsertProbesSE.has_value());
  EXPECT_FALSE(r.Points[3].InsertProbes.has_value());
  EXPECT_FALSE(r.Points[3].SuccessfulProbes.has_value());
  EXPECT_EQ(r.FailedTrials, 1);
  EXPECT_DOUBLE_EQ(r.FailedShare.value(), 0.5);
  EXPECT_DOUBLE_EQ(r.FirstFailureMeanN.value(), 3);
  EXPECT_DOUBLE_EQ(r.LongestClusterMean.value(), 2);

  const TExperimentResult none = Summarize(TExperimentSetup{}, TExperimentSums{}, true);
  EXPECT_FALSE(none.FailedShare.has_value());
  EXPECT_FALSE(none.LongestClusterMean.has_value());
  EXPECT_FALSE(none.Points[0].InsertProbes.has_value());
}

TEST(Estimates, EachAtTheLoadOfWhatItIsSetAgainst) {
  struct TCase {
    int n;
    double before, after;  // (n - 1) / 71 and n / 71
  };
  for (const TCase& c : {TCase{1, 0, 1.0 / 71},
                         {36, 35.0 / 71, 36.0 / 71},
                         {57, 56.0 / 71, 57.0 / 71},
                         {70, 69.0 / 71, 70.0 / 71}}) {
    const TFillEstimates e = EstimatesAtFill(c.n);
    EXPECT_DOUBLE_EQ(e.LinearUnsuccessful.value(),
                     0.5 * (1 + 1 / ((1 - c.before) * (1 - c.before))));
    EXPECT_DOUBLE_EQ(e.UniformUnsuccessful.value(), 1 / (1 - c.before));
    EXPECT_DOUBLE_EQ(e.LinearSuccessful.value(), 0.5 * (1 + 1 / (1 - c.after)));
    EXPECT_NEAR(e.UniformSuccessful.value(), std::log(1 / (1 - c.after)) / c.after, 1e-12);
  }
  // The first insert meets an empty table; the 71st one free slot in 71.
  EXPECT_DOUBLE_EQ(EstimatesAtFill(1).LinearUnsuccessful.value(), 1);
  const TFillEstimates last = EstimatesAtFill(71);
  EXPECT_NEAR(last.LinearUnsuccessful.value(), 2521, 1e-9);
  EXPECT_NEAR(last.UniformUnsuccessful.value(), 71, 1e-9);
  EXPECT_FALSE(last.LinearSuccessful.has_value());
  EXPECT_FALSE(last.UniformSuccessful.has_value());
}

// ---- runs

TEST(Run, RefusesASetupItCannotRun) {
  for (const std::int64_t trials : {std::int64_t{0}, std::int64_t{-1}, MaxTrials + 1})
    EXPECT_THROW(RunExperiment(MakeSetup(THTable::Hash1, TStepRule::Linear, trials, 1)),
                 std::invalid_argument)
        << trials;
  EXPECT_THROW(RunExperiment(MakeSetup(nullptr, TStepRule::Linear, 10, 1)), std::invalid_argument);
  // The largest run is taken (and stopped at once, to keep the test short).
  TExperimentControl stopped;
  stopped.Stop = true;
  EXPECT_NO_THROW(
      RunExperiment(MakeSetup(THTable::Hash1, TStepRule::Linear, MaxTrials, 1), &stopped));
  EXPECT_EQ(RunExperiment(MakeSetup(THTable::Hash1, TStepRule::Linear, 1, 1)).Trials, 1);
}

TEST(Run, TrialsAreTheDocumentedBlocksWhateverTheThreads) {
  const TExperimentSetup setup = MakeSetup(THTable::Hash2, TStepRule::Quadratic, 700, 77, 1, 3);
  // By hand: block b from std::seed_seq{seed, b}, TrialBlock trials a block.
  TExperimentSums want;
  TTrialRunner runner(setup);
  for (std::uint32_t b = 0; b * TrialBlock < 700; ++b) {
    std::seed_seq seq{77u, b};
    TRandom rng(seq);
    for (std::int64_t t = b * TrialBlock; t < std::min<std::int64_t>(700, (b + 1) * TrialBlock);
         ++t)
      want.Add(runner.Run(rng));
  }
  for (const unsigned threads : {1u, 2u, 3u, 8u, 0u}) {
    const TExperimentResult r = RunExperiment(setup, nullptr, threads);
    EXPECT_TRUE(r.Sums == want) << threads << " threads";
    EXPECT_FALSE(r.Interrupted);
    EXPECT_EQ(r.Trials, 700);
  }
  EXPECT_FALSE(
      RunExperiment(MakeSetup(THTable::Hash2, TStepRule::Quadratic, 700, 78, 1, 3)).Sums == want);
}

TEST(Run, StoppedBeforeItStartsMeasuresNothing) {
  TExperimentControl control;
  control.Stop = true;
  const TExperimentResult r =
      RunExperiment(MakeSetup(THTable::Hash1, TStepRule::Linear, 5000, 1), &control);
  EXPECT_TRUE(r.Interrupted);
  EXPECT_EQ(r.Trials, 0);
  EXPECT_EQ(control.TrialsDone, 0);
  EXPECT_FALSE(r.Points[0].InsertProbes.has_value());
  EXPECT_FALSE(r.LongestClusterMean.has_value());
}

TEST(Run, StoppedMidwayGivesTheFirstTrialsExactly) {
  const TExperimentSetup setup = MakeSetup(THTable::Hash1, TStepRule::Linear, MaxTrials, 12);
  for (const unsigned threads : {1u, 2u}) {
    SCOPED_TRACE(threads);
    TExperimentControl control;
    std::thread stopper([&] {
      while (control.TrialsDone < 3000) std::this_thread::yield();
      control.Stop = true;
    });
    const TExperimentResult r = RunExperiment(setup, &control, threads);
    stopper.join();
    ASSERT_TRUE(r.Interrupted);
    // One worker keeps every trial it ran. With two, one held up by the
    // system may have left an early block short, and the prefix ends there,
    // however far the other went.
    if (threads == 1) {
      EXPECT_GE(r.Trials, 3000);
    }
    EXPECT_LT(r.Trials, MaxTrials);
    EXPECT_GE(control.TrialsDone, r.Trials);
    if (r.Trials == 0) continue;
    // What a run of as many trials measures, to the last sum.
    TExperimentSetup shorter = setup;
    shorter.Trials = r.Trials;
    const TExperimentResult whole = RunExperiment(shorter, nullptr, 1);
    EXPECT_FALSE(whole.Interrupted);
    EXPECT_TRUE(r.Sums == whole.Sums);
    EXPECT_EQ(r.Points[10].InsertProbes, whole.Points[10].InsertProbes);
  }

  // A stop that comes after the last trial interrupts nothing.
  TExperimentControl late;
  const TExperimentResult done =
      RunExperiment(MakeSetup(THTable::Hash1, TStepRule::Linear, 300, 1), &late);
  late.Stop = true;
  EXPECT_FALSE(done.Interrupted);
  EXPECT_EQ(late.TrialsDone, 300);
}

// ---- large runs against theory

// |measured - expected| within `sigmas` standard errors at every fill.
void ExpectWithin(const TExperimentResult& r, double sigmas) {
  for (int n = 1; n <= TableSize; ++n) {
    const TFillPoint& p = r.Points[static_cast<std::size_t>(n - 1)];
    EXPECT_NEAR(p.InsertProbes.value(), ExactUnsuccessful(n - 1), sigmas * p.InsertProbesSE.value())
        << "insert " << n;
    EXPECT_NEAR(p.SuccessfulProbes.value(), ExactSuccessful(n),
                sigmas * p.SuccessfulProbesSE.value())
        << "successful search among " << n;
  }
}

TEST(Theory, LinearProbingWithUniformHomesIsTheExactFiniteTable) {
  // The classic 1/2 (1 + 1/(1 - a)^k) are the limits of these for a table
  // without end; at 71 slots they stand above the exact figures by far more
  // than a large run's standard error already at a = 0.3, so it is the exact
  // figures a large run is held to.
  const TExperimentResult r =
      RunExperiment(MakeSetup(UniformHome, TStepRule::Linear, 100000, 2024));
  ExpectWithin(r, 4);
  EXPECT_NEAR(ExactUnsuccessful(70), 36, 1e-9);  // one free slot in 71: (71 + 1) / 2
  // The classic estimates lie above, by the finite table's margin, which
  // shrinks towards a = 0.
  for (int n = 5; n <= 57; ++n) {
    const TFillEstimates e = EstimatesAtFill(n);
    const double u = ExactUnsuccessful(n - 1), s = ExactSuccessful(n);
    EXPECT_GT(e.LinearUnsuccessful.value(), u) << n;
    EXPECT_GT(e.LinearSuccessful.value(), s) << n;
    if (n <= 29) {  // a up to 0.4: within 4 %
      EXPECT_LT(e.LinearUnsuccessful.value(), 1.04 * u) << n;
      EXPECT_LT(e.LinearSuccessful.value(), 1.04 * s) << n;
    }
  }
}

TEST(Theory, Hash1IsAnIdeal8BitHashReducedModulo71) {
  // Hash1's homes are its 8-bit sum modulo 71, so slots 0..42 come a third
  // more often than 43..70; that alone makes more collisions than uniform
  // homes. Set against an ideal 8-bit hash reduced the same way, Hash1 is
  // within a few standard errors of the difference at every fill.
  const auto setup = [](THashFunc home, std::uint32_t seed) {
    return MakeSetup(home, TStepRule::Linear, 50000, seed);
  };
  const TExperimentResult hash1 = RunExperiment(setup(THTable::Hash1, 1));
  const TExperimentResult ideal = RunExperiment(setup(Ideal8BitHome, 2));
  for (std::size_t k = 0; k < TableSize; ++k) {
    const TFillPoint& a = hash1.Points[k];
    const TFillPoint& b = ideal.Points[k];
    EXPECT_NEAR(a.InsertProbes.value(), b.InsertProbes.value(),
                4 * std::hypot(a.InsertProbesSE.value(), b.InsertProbesSE.value()))
        << "insert " << k + 1;
    EXPECT_NEAR(a.SuccessfulProbes.value(), b.SuccessfulProbes.value(),
                4 * std::hypot(a.SuccessfulProbesSE.value(), b.SuccessfulProbesSE.value()))
        << "successful search among " << k + 1;
  }
  // And that reference is plainly not the uniform one: at a = 0.8 its
  // inserts cost well over 10 standard errors more.
  const TFillPoint& at57 = ideal.Points[56];
  EXPECT_GT(at57.InsertProbes.value() - ExactUnsuccessful(56), 10 * at57.InsertProbesSE.value());
}

}  // namespace
