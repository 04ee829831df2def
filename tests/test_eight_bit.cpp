// What an ideal 8-bit function does with each step, against a small
// simulation of its own here; and the longest runs of full slots at the
// loads the experiments report.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "hash/Theory.h"
#include "lab/Experiment.h"

namespace {

// Mean and standard error of the probes of the n-th insert and of the mean
// successful search after it, n = 1..71, over `trials` fills of 71 slots
// whose homes are (a uniform byte) mod 71, probed with step 1 or, for
// double hashing, a step drawn uniformly from 1..70 for each key.
struct TSimulated {
  std::vector<double> Insert, InsertSE, Successful, SuccessfulSE;
};

TSimulated Simulate(bool doubleStep, int trials, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::uniform_int_distribution<int> byte(0, 255), step(1, 70);
  std::vector<double> sum(71), squares(71), hitSum(71), hitSquares(71);
  for (int t = 0; t < trials; ++t) {
    std::vector<bool> full(71, false);
    double found = 0;
    for (int n = 1; n <= 71; ++n) {
      const int home = byte(rng) % 71, by = doubleStep ? step(rng) : 1;
      int s = home, probes = 1;
      while (full[static_cast<std::size_t>(s)]) {
        s = (s + by) % 71;
        ++probes;
      }
      full[static_cast<std::size_t>(s)] = true;
      found += probes;
      const auto k = static_cast<std::size_t>(n - 1);
      sum[k] += probes;
      squares[k] += probes * probes;
      hitSum[k] += found / n;
      hitSquares[k] += (found / n) * (found / n);
    }
  }
  TSimulated r;
  const auto meanAndError = [trials](double s, double q, std::vector<double>& mean,
                                     std::vector<double>& se) {
    const double m = s / trials;
    mean.push_back(m);
    se.push_back(std::sqrt((q / trials - m * m) / (trials - 1)));
  };
  for (std::size_t k = 0; k < 71; ++k) {
    meanAndError(sum[k], squares[k], r.Insert, r.InsertSE);
    meanAndError(hitSum[k], hitSquares[k], r.Successful, r.SuccessfulSE);
  }
  return r;
}

TExperimentSetup SetupOf(TStepRule step, std::int32_t c1 = 0, std::int32_t c2 = 1) {
  TExperimentSetup s;
  s.Step = step;
  s.C1 = c1;
  s.C2 = c2;
  return s;
}

TEST(EightBitReference, IsTheStaircaseOfHomesWithTheSameStep) {
  for (const TStepRule step : {TStepRule::Linear, TStepRule::Double}) {
    SCOPED_TRACE(step == TStepRule::Linear ? "linear" : "double");
    const auto ref = EightBitReference(SetupOf(step));
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->Trials, EightBitReferenceTrials);
    const TSimulated sim = Simulate(step == TStepRule::Double, 2000, 20261217);
    for (const int n : {10, 36, 57, 65, 71}) {
      const TFillPoint& p = ref->Points[static_cast<std::size_t>(n - 1)];
      const auto k = static_cast<std::size_t>(n - 1);
      EXPECT_EQ(p.Reached, EightBitReferenceTrials) << n;  // these steps never fail
      EXPECT_NEAR(*p.InsertProbes, sim.Insert[k],
                  4 * std::hypot(*p.InsertProbesSE, sim.InsertSE[k]))
          << n;
      EXPECT_NEAR(*p.SuccessfulProbes, sim.Successful[k],
                  4 * std::hypot(*p.SuccessfulProbesSE, sim.SuccessfulSE[k]))
          << n;
    }
  }
}

TEST(EightBitReference, ShowsWhatEightBitsCostAgainstUniformHomes) {
  // Linear probing: the staircase's crowded low slots cost more than the
  // exact theory of uniform homes, by far more than the run's error.
  const auto linear = EightBitReference(SetupOf(TStepRule::Linear));
  for (const int n : {57, 65}) {
    const TFillPoint& p = linear->Points[static_cast<std::size_t>(n - 1)];
    EXPECT_GT(*p.InsertProbes, *LinearProbingUnsuccessful(71, n - 1) + 4 * *p.InsertProbesSE) << n;
  }
}

TEST(EightBitReference, IsWorkedOutOnceAStepAndTheSameEveryTime) {
  const auto a = EightBitReference(SetupOf(TStepRule::Quadratic, 0, 1));
  // The same slots, the same run: coefficients are taken modulo 71.
  EXPECT_EQ(EightBitReference(SetupOf(TStepRule::Quadratic, 71, -70)), a);
  EXPECT_NE(EightBitReference(SetupOf(TStepRule::Quadratic, 1, 1)), a);
  // The home function, trials and seed of a setup do not change it.
  TExperimentSetup other = SetupOf(TStepRule::Linear);
  other.Home = THTable::Hash3;
  other.Seed = 99;
  EXPECT_EQ(EightBitReference(other), EightBitReference(SetupOf(TStepRule::Linear)));
  // h + i^2 reaches 36 slots from a home: late fills are reached by few of
  // its trials, and its means there cover only those.
  const TFillPoint& last = a->Points[70];
  EXPECT_LT(last.Reached, EightBitReferenceTrials / 2);
  EXPECT_FALSE(WellReached(last.Reached, a->Trials));
  EXPECT_TRUE(WellReached(a->Points[30].Reached, a->Trials));
  // A result carries the reference of its step.
  TExperimentSetup run = SetupOf(TStepRule::Quadratic, 0, 1);
  run.Trials = 3;
  run.Seed = 1;
  EXPECT_EQ(RunExperiment(run, nullptr, 1).EightBit, a);
}

// Keys that are their home: one byte, the slot.
std::uint8_t ByteHome(const Str255& key) { return key.Chars[0]; }

std::vector<Str255> KeysAt(std::vector<int> homes) {
  std::vector<Str255> keys;
  for (const int h : homes) keys.push_back(Str255::From(std::string(1, static_cast<char>(h))));
  return keys;
}

TEST(LongestCluster, IsMeasuredAtHalfThreeQuartersAndNineTenthsFull) {
  TExperimentSetup setup;
  setup.Home = ByteHome;
  TTrialRunner runner(setup);
  std::vector<int> homes;
  for (int h = 0; h < 36; ++h) homes.push_back(h);   // n = 36: slots 0..35
  for (int h = 40; h < 57; ++h) homes.push_back(h);  // n = 53: and 40..56
  for (int h = 60; h < 71; ++h) homes.push_back(h);  // n = 64: 60..70 run on into 0..35
  TTrialResult whole;
  runner.Run(KeysAt(homes), whole);
  ASSERT_EQ(whole.Inserted, 64);
  EXPECT_EQ(whole.LongestClusterAt, (std::array<int, 3>{36, 36, 47}));
  EXPECT_EQ(whole.LongestCluster, 47);

  TTrialResult part;
  runner.Run(KeysAt(std::vector<int>(homes.begin(), homes.begin() + 40)), part);
  EXPECT_EQ(part.LongestClusterAt, (std::array<int, 3>{36, 0, 0}));

  // Each mean over the trials that got so far.
  TExperimentSums sums;
  sums.Add(whole);
  sums.Add(part);
  const TExperimentResult r = Summarize(setup, sums, false);
  EXPECT_DOUBLE_EQ(*r.LongestClusterAt[0], 36);
  EXPECT_DOUBLE_EQ(*r.LongestClusterAt[1], 36);
  EXPECT_DOUBLE_EQ(*r.LongestClusterAt[2], 47);
  EXPECT_DOUBLE_EQ(*r.LongestClusterMean, (47 + 36) / 2.0);  // at the end: 0..35, 40..43
  EXPECT_FALSE(Summarize(setup, TExperimentSums{}, false).LongestClusterAt[0].has_value());
}

}  // namespace
