// Long experiments: a run of many blocks adds them up in order whatever
// the threads, its figures stay exact at the largest trial counts, and its
// progress reads as a person wants it.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "lab/Experiment.h"
#include "lab/ExperimentText.h"

namespace long_runs {

TExperimentSetup LongSetup(TStepRule step, std::int64_t trials, std::uint32_t seed) {
  TExperimentSetup s;
  s.Home = THTable::Hash3;
  s.Step = step;
  s.Trials = trials;
  s.Seed = seed;
  return s;
}

TEST(LongRun, ManyMoreBlocksThanThreadsAddUpAsOneThreadDoes) {
  // 23 blocks, the last one short: threads finish them out of order, and
  // each must be added once, in its place.
  const TExperimentSetup setup = LongSetup(TStepRule::Double, 22 * TrialBlock + 17, 31);
  const TExperimentResult one = RunExperiment(setup, nullptr, 1);
  ASSERT_EQ(one.Trials, setup.Trials);
  for (const unsigned threads : {2u, 5u, 16u}) {
    const TExperimentResult many = RunExperiment(setup, nullptr, threads);
    EXPECT_TRUE(many.Sums == one.Sums) << threads << " threads";
    EXPECT_FALSE(many.Interrupted);
  }
}

TEST(LongRun, TheLargestRunIsTakenAndOneMoreIsNot) {
  TExperimentControl stopped;
  stopped.Stop = true;
  const TExperimentResult r = RunExperiment(LongSetup(TStepRule::Linear, 10000000, 1), &stopped);
  EXPECT_EQ(r.Setup.Trials, 10000000);
  EXPECT_TRUE(r.Interrupted);
  EXPECT_THROW(RunExperiment(LongSetup(TStepRule::Linear, 10000001, 1)), std::invalid_argument);
}

// Sums as MaxTrials trials make them at the last fill, where a trial's
// successful searches over 71 keys add up to thousands of probes: all
// trials `high` but `low` of them one less. The spread of such a run is
// tiny beside its sums, whose products pass 2^64.
struct TSpreadCase {
  std::int64_t trials;
  std::int64_t high;
  std::int64_t low;
};

TEST(LongRun, StandardErrorsStayExactAtTheLargestCounts) {
  for (const TSpreadCase c : {TSpreadCase{MaxTrials, 2556, 3}, TSpreadCase{MaxTrials, 2556, 5000},
                              TSpreadCase{MaxTrials, 1200, 1}, TSpreadCase{MaxTrials - 1, 71, 2}}) {
    SCOPED_TRACE(c.high);
    SCOPED_TRACE(c.low);
    TExperimentSums sums;
    sums.Trials = c.trials;
    sums.Reached[70] = c.trials;
    sums.SuccessfulSum[70] = c.trials * c.high - c.low;
    sums.SuccessfulSquares[70] = (c.trials - c.low) * c.high * c.high + c.low * (c.high - 1) * (c.high - 1);
    const TExperimentResult r = Summarize(LongSetup(TStepRule::Linear, c.trials, 0), sums, false);
    // The sample variance of low values x - 1 among trials values x, by hand.
    const double n = static_cast<double>(c.trials), k = static_cast<double>(c.low);
    const double mean = k / n;  // of the shortfall
    const double variance = (k * (1 - mean) * (1 - mean) + (n - k) * mean * mean) / (n - 1);
    const double se = std::sqrt(variance / n) / 71;
    EXPECT_DOUBLE_EQ(r.Points[70].SuccessfulProbes.value(), (static_cast<double>(c.high) - mean) / 71);
    EXPECT_NEAR(r.Points[70].SuccessfulProbesSE.value(), se, 1e-9 * se);
  }
}

TEST(LongRun, GroupsThousandsWithNoBreakSpaces) {
  const std::vector<std::pair<std::int64_t, std::string>> cases{
      {0, "0"}, {999, "999"}, {1000, "1\u00A0000"}, {71000, "71\u00A0000"},
      {10000000, "10\u00A0000\u00A0000"}, {-1234, "-1\u00A0234"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(GroupedNumber(n), text) << n;
}

TEST(LongRun, WaitsInWords) {
  const std::vector<std::pair<double, std::string>> cases{
      {0, "меньше секунды"},     {0.99, "меньше секунды"}, {1, "1 с"},
      {7.2, "8 с"},              {59.5, "1 мин 00 с"},     {125, "2 мин 05 с"},
      {3599.5, "1 ч 00 мин"},    {3725, "1 ч 02 мин"},     {90061, "25 ч 01 мин"}};
  for (const auto& [seconds, words] : cases) EXPECT_EQ(WaitText(seconds), words) << seconds;
}

TEST(LongRun, ProgressGivesTheCountTheShareAndTheTimeLeftOnceThereIsAPace) {
  struct TCase {
    std::int64_t done, asked;
    double seconds;
    const char* text;
  };
  for (const TCase& c : {
           TCase{0, 10000000, 0, "0 из 10\u00A0000\u00A0000 испытаний (0\u00A0%)"},
           // Too early to tell a pace.
           TCase{5000, 10000000, 0.2, "5\u00A0000 из 10\u00A0000\u00A0000 испытаний (0\u00A0%)"},
           TCase{1250000, 10000000, 2, "1\u00A0250\u00A0000 из 10\u00A0000\u00A0000 испытаний (12\u00A0%), осталось около 14 с"},
           TCase{500000, 1000000, 100, "500\u00A0000 из 1\u00A0000\u00A0000 испытаний (50\u00A0%), осталось около 1 мин 40 с"},
           TCase{999, 1000, 10, "999 из 1\u00A0000 испытаний (99\u00A0%), осталось меньше секунды"},
           TCase{21, 21, 3, "21 из 21 испытания (100\u00A0%)"},
           // Counted a little past the end by a stopping run.
           TCase{1030, 1000, 3, "1\u00A0000 из 1\u00A0000 испытаний (100\u00A0%)"},
       })
    EXPECT_EQ(ProgressText(c.done, c.asked, c.seconds), c.text) << c.done << " " << c.seconds;
  EXPECT_FALSE(SecondsLeft(0, 100, 10).has_value());
  EXPECT_DOUBLE_EQ(SecondsLeft(25, 100, 10).value(), 30);
}

}  // namespace long_runs
