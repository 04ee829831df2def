// Trials on the other tables: one trial against the table's own operations
// on the same keys, the seeding and stopping the experiments promise, and
// large seeded runs against what is known exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "lab/TableTrial.h"

namespace table_trial_test {

TTableTrialSetup TrialSetup(TScheme scheme, int m, std::optional<double> grow = std::nullopt,
                            THomeFunc home = THomeFunc::Fnv1a, std::int64_t trials = 1, std::uint32_t seed = 1) {
  TTableTrialSetup s;
  s.Table.Size = m;
  s.Table.Scheme = scheme;
  s.Table.Home = home;
  s.Table.GrowAt = grow;
  s.Trials = trials;
  s.Seed = seed;
  return s;
}

const TScheme kSchemes[] = {TScheme::Linear,   TScheme::Quadratic, TScheme::Double,
                            TScheme::Chaining, TScheme::RobinHood, TScheme::Cuckoo};

TEST(TableTrial, IsWhatTheTableDoesWithTheSameKeys) {
  for (const TScheme scheme : kSchemes)
    for (const bool grow : {false, true})
      for (const int m : {7, 16}) {
        SCOPED_TRACE(::testing::Message() << "scheme " << static_cast<int>(scheme) << " m " << m << " grow " << grow);
        const TTableTrialSetup setup =
            TrialSetup(scheme, m, grow ? std::optional(DefaultGrowAt(scheme)) : std::nullopt, THomeFunc::Hash1);
        TTableTrialRunner runner(setup);
        TRandom rng(5), same(5);
        TTableTrialRecord r;
        runner.Run(rng, r);
        ASSERT_EQ(runner.Keys(), DefaultTrialKeys(setup.Table));
        // The same draws through a table of its own, searched key by key.
        TOtherTable table(setup.Table);
        std::vector<std::string> stored;
        Str255 key{};
        int n = 0;
        for (; n < runner.Keys(); ++n) {
          TTableTrace t;
          do {
            DrawRandomKey(key, same);
            t = table.Add(key.View());
          } while (t.Outcome == TTableOutcome::Duplicate);
          if (t.Outcome != TTableOutcome::Stored) break;
          stored.push_back(key.Text());
          const auto k = static_cast<std::size_t>(n);
          ASSERT_EQ(r.Search[k], t.Cost.SearchProbes) << "add " << n + 1;
          ASSERT_EQ(r.Insert[k], t.Cost.Probes);
          ASSERT_EQ(r.RebuildProbes[k], t.Cost.RebuildProbes);
          ASSERT_EQ(r.RebuildMoves[k], t.Cost.RebuildMoves);
          ASSERT_EQ(r.Grew[k], t.Cost.Growths > 0);
          ASSERT_EQ(r.Size[k], table.Size());
          std::int64_t sum = 0;
          int longest = 0;
          for (const std::string& s : stored) {
            const int probes = table.Find(s).Cost.Probes;
            sum += probes;
            longest = std::max(longest, probes);
          }
          ASSERT_EQ(r.Successful[k], sum);
          ASSERT_EQ(r.Longest[k], longest);
        }
        EXPECT_EQ(r.Inserted, n);
        EXPECT_EQ(r.FailedAt, n < runner.Keys() ? n + 1 : 0);
      }
}

// The sum of the distances, and so the mean successful search, is the same
// whichever key of a collision yields; Robin Hood only spreads them less.
TEST(TableTrial, RobinHoodHasLinearProbingsMeanAndASmallerSpread) {
  TTableTrialRunner robin(TrialSetup(TScheme::RobinHood, 71)), linear(TrialSetup(TScheme::Linear, 71));
  double robinSpread = 0, linearSpread = 0;
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    TRandom a(seed), b(seed);
    TTableTrialRecord r, l;
    robin.Run(a, r);
    linear.Run(b, l);
    ASSERT_EQ(r.Inserted, 71);
    ASSERT_EQ(l.Inserted, 71);
    for (std::size_t k = 0; k < 71; ++k) ASSERT_EQ(r.Successful[k], l.Successful[k]) << k;
    const double n = 64;
    robinSpread += static_cast<double>(r.SuccessfulSquares[63]) / n - std::pow(r.Successful[63] / n, 2);
    linearSpread += static_cast<double>(l.SuccessfulSquares[63]) / n - std::pow(l.Successful[63] / n, 2);
  }
  EXPECT_LT(robinSpread, 0.5 * linearSpread);
}

TEST(TableTrial, GrowthSpikesWhereTheLoadWouldPassTheThreshold) {
  const TTableTrialResult r = RunTableTrials(TrialSetup(TScheme::Linear, 11, 0.75, THomeFunc::Fnv1a, 20), nullptr, 1);
  int m = 11;
  for (const TTablePoint& p : r.Points) {
    ASSERT_EQ(p.Reached, 20);
    const bool grows = static_cast<double>(p.N) / m > 0.75;
    if (grows) m = GrownSize(m);
    EXPECT_EQ(*p.GrewShare, grows ? 1.0 : 0.0) << p.N;
    EXPECT_EQ(*p.RebuildMoves, grows ? p.N - 1 : 0) << p.N;
    EXPECT_EQ(*p.Size, m);
    EXPECT_NEAR(*p.Alpha, static_cast<double>(p.N) / m, 1e-12);
  }
  // The mean work per add up to n, rebuilds included: far below the
  // spikes, as each rebuild is paid for by the adds since the last.
  double work = 0, spike = 0;
  for (const TTablePoint& p : r.Points) {
    work += *p.InsertProbes + *p.RebuildProbes;
    spike = std::max(spike, *p.RebuildProbes);
    EXPECT_NEAR(*p.Amortized, work / p.N, 1e-9) << p.N;
  }
  EXPECT_GT(spike, 10 * *r.Points.back().Amortized);
}

// ---- seeding, threads and stopping

TEST(TableTrial, TrialsAreTheDocumentedBlocksWhateverTheThreads) {
  TTableTrialSetup setup = TrialSetup(TScheme::Chaining, 13, 1.0, THomeFunc::Hash2, 300, 9);
  setup.Keys = 40;
  const TTableTrialResult one = RunTableTrials(setup, nullptr, 1), four = RunTableTrials(setup, nullptr, 4);
  EXPECT_TRUE(one.Sums == four.Sums);
  EXPECT_EQ(one.Trials, 300);
  // Block b draws from seed_seq{seed, b}: 256 trials, then 44, each block
  // summed, then the blocks in order.
  TTableTrialSums sums(one.Setup.Keys);
  TTableTrialRunner runner(setup);
  TTableTrialRecord record;
  for (std::uint32_t b = 0; b < 2; ++b) {
    std::seed_seq seq{setup.Seed, b};
    TRandom rng(seq);
    TTableTrialSums block(one.Setup.Keys);
    for (int t = 0; t < (b == 0 ? TrialBlock : 300 - TrialBlock); ++t) {
      runner.Run(rng, record);
      block.Add(record);
    }
    sums.Add(block);
  }
  EXPECT_TRUE(sums == one.Sums);
}

TEST(TableTrial, StoppedMidwayGivesTheFirstTrialsExactly) {
  const TTableTrialSetup setup = TrialSetup(TScheme::Cuckoo, 11, std::nullopt, THomeFunc::Fnv1a, MaxTrials, 4);
  TExperimentControl control;
  std::thread stopper([&] {
    while (control.TrialsDone < 500) std::this_thread::yield();
    control.Stop = true;
  });
  const TTableTrialResult r = RunTableTrials(setup, &control, 3);
  stopper.join();
  ASSERT_TRUE(r.Interrupted);
  EXPECT_LT(r.Trials, MaxTrials);
  EXPECT_GE(control.TrialsDone, r.Trials);
  TTableTrialSetup shorter = setup;
  shorter.Trials = r.Trials;
  EXPECT_TRUE(RunTableTrials(shorter, nullptr, 2).Sums == r.Sums);

  TExperimentControl early;
  early.Stop = true;
  const TTableTrialResult none = RunTableTrials(setup, &early);
  EXPECT_EQ(none.Trials, 0);
  EXPECT_FALSE(none.Points[0].SearchProbes.has_value());
}

TEST(TableTrial, RefusesWhatCannotBeRun) {
  TTableTrialSetup s = TrialSetup(TScheme::Linear, 11);
  s.Trials = 0;
  EXPECT_THROW(RunTableTrials(s), std::invalid_argument);
  s.Trials = MaxTrials + 1;
  EXPECT_THROW(RunTableTrials(s), std::invalid_argument);
  s.Trials = 1;
  s.Keys = MaxTrialKeys + 1;
  EXPECT_THROW(RunTableTrials(s), std::invalid_argument);
  s.Keys = -1;
  EXPECT_THROW(TTableTrialRunner{s}, std::invalid_argument);
  s.Keys = 0;
  s.Table.Size = 1;
  EXPECT_THROW(RunTableTrials(s), TTableSetupError);
}

// ---- against what is known exactly

// Knuth's exact linear probing in a table of m slots with uniform homes:
// Q_r(m, N) = sum over k of C(r + k, k) N(N-1)...(N-k+1) / m^k.
double Q(int r, int m, int n) {
  double term = 1, sum = 0;
  for (int k = 0; k <= n; ++k) {
    sum += (r == 0 ? 1 : k + 1) * term;
    term *= static_cast<double>(n - k) / m;
  }
  return sum;
}

TEST(TableTrial, MeasuresAgreeWithExactResultsForWellSpreadHomes) {
  // Chaining: a key's position in its chain, 1 + (N - 1)/(2m) on average
  // among N keys; an unsuccessful search among N compares N/m keys.
  const TTableTrialResult chain = RunTableTrials(TrialSetup(TScheme::Chaining, 64, std::nullopt, THomeFunc::Fnv1a, 2000, 3));
  for (const int n : {16, 64, 128}) {
    const TTablePoint& p = chain.Points[static_cast<std::size_t>(n - 1)];
    EXPECT_NEAR(*p.SuccessfulProbes, 1 + (n - 1) / 128.0, 4 * *p.SuccessfulProbesSE) << n;
    EXPECT_NEAR(*p.SearchProbes, (n - 1) / 64.0, 4 * *p.SearchProbesSE) << n;
  }
  // Linear probing at a prime and a power of two.
  for (const int m : {71, 64}) {
    const TTableTrialResult lin = RunTableTrials(TrialSetup(TScheme::Linear, m, std::nullopt, THomeFunc::Fnv1a, 2000, 7));
    for (const int n : {m / 2, m * 4 / 5, m - 1}) {
      const TTablePoint& p = lin.Points[static_cast<std::size_t>(n - 1)];
      EXPECT_NEAR(*p.SearchProbes, 0.5 * (1 + Q(1, m, n - 1)), 4 * *p.SearchProbesSE) << m << " " << n;
      EXPECT_NEAR(*p.SuccessfulProbes, 0.5 * (1 + Q(0, m, n - 1)), 4 * *p.SuccessfulProbesSE) << m << " " << n;
    }
  }
  // Double hashing with a prime m: uniform hashing's (m + 1)/(m + 1 - N).
  const TTableTrialResult dbl = RunTableTrials(TrialSetup(TScheme::Double, 71, std::nullopt, THomeFunc::Fnv1a, 2000, 5));
  const TTablePoint& p = dbl.Points[56];
  EXPECT_NEAR(*p.SearchProbes, 72.0 / (72 - 56), 4 * *p.SearchProbesSE);
}

// Cuckoo's wall: below a quarter full hardly an add needs new functions;
// past half full the trial fails.
TEST(TableTrial, CuckooNeedsNewFunctionsOnlyNearHalfFull) {
  const TTableTrialResult r = RunTableTrials(TrialSetup(TScheme::Cuckoo, 101, std::nullopt, THomeFunc::Fnv1a, 200, 2));
  double early = 0;
  for (int n = 1; n <= 50; ++n) early += *r.Points[static_cast<std::size_t>(n - 1)].NewFunctionsShare;
  EXPECT_LT(early, 0.05);
  EXPECT_EQ(r.FailedTrials, 200);
  EXPECT_GT(*r.FirstFailureMeanN, 101 * 0.8);
  EXPECT_LT(*r.FirstFailureMeanN, 202);
}

}  // namespace table_trial_test
