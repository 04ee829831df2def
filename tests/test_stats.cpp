// Table statistics and score judging on small hand-made cases.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "hash/Stats.h"
#include "quality/Judge.h"

namespace {

// Keys whose Hash1 is `home`, found by trying short names.
std::vector<std::string> KeysHomedAt(int home, int count) {
  std::vector<std::string> keys;
  for (int n = 0; static_cast<int>(keys.size()) < count; ++n) {
    const std::string k = "k" + std::to_string(n);
    if (THTable::Hash1(Str255::From(k)) == home) keys.push_back(k);
  }
  return keys;
}

void Put(THTable& t, int slot, const std::string& key, std::uint8_t state = ssFull) {
  t.Slots[static_cast<std::size_t>(slot)].Key = Str255::From(key);
  t.Slots[static_cast<std::size_t>(slot)].State = state;
}

struct Fixture : ::testing::Test {
  TNullView view;
  THTable table{view, 1, 0};
};

using TableStatsTest = Fixture;

TEST_F(TableStatsTest, EmptyTable) {
  const TTableStats s = TableStats(table);
  EXPECT_EQ(s.Full, 0);
  EXPECT_EQ(s.Deleted, 0);
  EXPECT_EQ(s.Free, 71);
  EXPECT_DOUBLE_EQ(s.LoadFactor, 0);
  EXPECT_FALSE(s.SuccessfulMeanProbes.has_value());
  EXPECT_DOUBLE_EQ(s.SuccessfulEstimate.value(), 1);
  EXPECT_DOUBLE_EQ(s.UnsuccessfulMeanProbes, 1);
  EXPECT_DOUBLE_EQ(s.UnsuccessfulEstimate.value(), 1);
}

TEST_F(TableStatsTest, ChainOfTwoAtSevenAndADeletedSlot) {
  const auto at7 = KeysHomedAt(7, 2);
  Put(table, 7, at7[0]);
  Put(table, 8, at7[1]);                 // collided, one step on
  Put(table, 20, "gone", ssDeleted);     // deleted: passed by searches
  const TTableStats s = TableStats(table);
  EXPECT_EQ(s.Full, 2);
  EXPECT_EQ(s.Deleted, 1);
  EXPECT_EQ(s.Free, 68);
  EXPECT_DOUBLE_EQ(s.LoadFactor, 2.0 / 71);
  EXPECT_DOUBLE_EQ(s.SuccessfulMeanProbes.value(), (1 + 2) / 2.0);
  // From home 7: 7, 8, 9; from 8: 8, 9; from 20: 20, 21; the rest 1 each.
  EXPECT_DOUBLE_EQ(s.UnsuccessfulMeanProbes, (68 * 1 + 3 + 2 + 2) / 71.0);
  const double a = 3.0 / 71;  // full and deleted
  EXPECT_DOUBLE_EQ(s.SuccessfulEstimate.value(), 0.5 * (1 + 1 / (1 - a)));
  EXPECT_DOUBLE_EQ(s.UnsuccessfulEstimate.value(), 0.5 * (1 + 1 / ((1 - a) * (1 - a))));
}

TEST_F(TableStatsTest, PathWrapsFromSeventyToZero) {
  const auto at70 = KeysHomedAt(70, 2);
  Put(table, 70, at70[0]);
  Put(table, 0, at70[1]);
  const TTableStats s = TableStats(table);
  EXPECT_DOUBLE_EQ(s.SuccessfulMeanProbes.value(), 1.5);
  // From 70: 70, 0, 1; from 0: 0, 1.
  EXPECT_DOUBLE_EQ(s.UnsuccessfulMeanProbes, (69 + 3 + 2) / 71.0);
}

TEST_F(TableStatsTest, NoFreeSlotHasNoEstimatesAndSearchesGiveUpAt71) {
  for (int n = 0; n < TableSize; ++n) Put(table, n, "x" + std::to_string(n), n % 2 ? ssFull : ssDeleted);
  const TTableStats s = TableStats(table);
  EXPECT_EQ(s.Free, 0);
  EXPECT_EQ(s.Full + s.Deleted, 71);
  EXPECT_FALSE(s.SuccessfulEstimate.has_value());
  EXPECT_FALSE(s.UnsuccessfulEstimate.has_value());
  EXPECT_DOUBLE_EQ(s.UnsuccessfulMeanProbes, 71);
}

TEST_F(TableStatsTest, InsertedRecordsMeasureAsTheirSearches) {
  // Whatever the layout, a record's probe count is the length of the search
  // that finds it when its key is unique.
  for (int n = 0; n < 50; ++n) {
    THRecord r{};
    r.Key = Str255::From("key" + std::to_string(n * 7));
    ASSERT_TRUE(table.Insert(r));
  }
  long total = 0;
  for (int n = 0; n < 50; ++n) {
    TProbeTrace trace;
    ASSERT_GE(table.IndexOf(Str255::From("key" + std::to_string(n * 7)), &trace), 0);
    total += static_cast<long>(trace.size());
  }
  EXPECT_DOUBLE_EQ(TableStats(table).SuccessfulMeanProbes.value(), total / 50.0);
}

TEST(Estimates, ClassicFormulasAtHandWorkedLoads) {
  struct TCase {
    double a, linearHit, linearMiss, uniformHit, uniformMiss;
  };
  // a = 0.5: 1.5, 2.5, 2 ln 2, 2; a = 0.75: 2.5, 8.5, (4/3) ln 4, 4.
  const TCase cases[] = {
      {0, 1, 1, 1, 1},
      {0.5, 1.5, 2.5, 2 * std::log(2.0), 2},
      {0.75, 2.5, 8.5, 4.0 / 3 * std::log(4.0), 4},
  };
  for (const TCase& c : cases) {
    EXPECT_DOUBLE_EQ(LinearSuccessfulEstimate(c.a).value(), c.linearHit) << c.a;
    EXPECT_DOUBLE_EQ(LinearUnsuccessfulEstimate(c.a).value(), c.linearMiss) << c.a;
    EXPECT_DOUBLE_EQ(UniformSuccessfulEstimate(c.a).value(), c.uniformHit) << c.a;
    EXPECT_DOUBLE_EQ(UniformUnsuccessfulEstimate(c.a).value(), c.uniformMiss) << c.a;
  }
  // Near 0 the uniform successful one is 1 + a/2 + a^2/3 + a^3/4 ...,
  // without the cancellation of ln(1/(1 - a)) / a.
  for (const double a : {1e-6, 1e-9, 1e-15, 1e-300})
    EXPECT_NEAR(UniformSuccessfulEstimate(a).value(), 1 + a / 2 + a * a / 3 + a * a * a / 4, 1e-15)
        << a;
}

TEST(Estimates, NoneWhereInfiniteOrUndefined) {
  for (const double a : {1.0, 1.5, -0.01, -1e-300, std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    EXPECT_FALSE(LinearSuccessfulEstimate(a).has_value()) << a;
    EXPECT_FALSE(LinearUnsuccessfulEstimate(a).has_value()) << a;
    EXPECT_FALSE(UniformSuccessfulEstimate(a).has_value()) << a;
    EXPECT_FALSE(UniformUnsuccessfulEstimate(a).has_value()) << a;
  }
  // Just below 1 they are finite and large.
  const double a = 70.0 / 71;
  EXPECT_NEAR(LinearUnsuccessfulEstimate(a).value(), 2521, 1e-9);
  EXPECT_NEAR(UniformSuccessfulEstimate(a).value(), 71.0 / 70 * std::log(71.0), 1e-12);
}

// De Moivre's closed form of the binomial mean absolute deviation, as an
// independent check of the summed expectation.
double MeanAbsoluteDeviation(double n, double p) {
  const double v = std::floor(n * p) + 1;
  const double q = 1 - p;
  const long double logTerm = std::lgamma(n + 1) - std::lgamma(v + 1) - std::lgamma(n - v + 1) +
                              v * std::log(p) + (n - v + 1) * std::log(q);
  return static_cast<double>(2 * v * std::exp(logTerm));
}

TEST(JudgeTest, ExpectedRandomDeviationMatchesTheClosedForm) {
  for (std::int64_t keys : {71LL, 710LL, 1000LL, 7100LL, 710000LL}) {
    SCOPED_TRACE(keys);
    EXPECT_NEAR(ExpectedRandomDeviation(keys), 71 * MeanAbsoluteDeviation(keys, 1.0 / 71),
                1e-7 * keys);
  }
  EXPECT_NEAR(ExpectedRandomDeviation(710), 176.4, 0.05);
  // One key: it misses the ideal 1/71 by 70/71 in its bucket and by 1/71 in the others.
  EXPECT_NEAR(ExpectedRandomDeviation(1), 2.0 * 70 / 71, 1e-12);
}

TEST(JudgeTest, ChiSquareAndPValue) {
  TBucketCounts even{};
  even.fill(10);
  EXPECT_DOUBLE_EQ(ChiSquare(even), 0);
  EXPECT_DOUBLE_EQ(ChiSquarePValue(0), 1);

  TBucketCounts lumped{};
  lumped[0] = 710;
  EXPECT_DOUBLE_EQ(ChiSquare(lumped), 700.0 * 700 / 10 + 70 * 10);
  EXPECT_LT(ChiSquarePValue(ChiSquare(lumped)), 1e-100);

  // With two degrees of freedom the tail is exp(-x/2).
  EXPECT_NEAR(ChiSquarePValue(3, 2), std::exp(-1.5), 1e-12);
}

}  // namespace
