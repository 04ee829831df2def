// Random keys, bucket counts and the deviation score.
#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <vector>

#include "quality/Chart.h"
#include "quality/Quality.h"

namespace {

// 20000 draws leave each of the 10 lengths 5..14 and each of the 57 codes 65..121 present, so the
// set sizes below also show that no value in either range is skipped.
TEST(RandomKey, LengthsAndCodesStayInTheirRanges) {
  TRandom rng(2024);
  std::set<int> lengths;
  std::set<int> codes;
  for (int k = 0; k < 20000; ++k) {
    const Str255 key = RandomKey(rng);
    ASSERT_GE(key.Length, 5);
    ASSERT_LE(key.Length, 14);
    lengths.insert(key.Length);
    for (int i = 0; i < key.Length; ++i) {
      ASSERT_GE(key.Chars[i], 65);
      ASSERT_LE(key.Chars[i], 121);  // 'z' (122) never occurs
      codes.insert(key.Chars[i]);
    }
  }
  // Every length and every code, both ends included, is drawn.
  EXPECT_EQ(lengths.size(), 10u);
  EXPECT_EQ(codes.size(), 57u);
  EXPECT_EQ(*codes.begin(), 65);
  EXPECT_EQ(*codes.rbegin(), 121);
}

// Checks every byte from Length up to index 254, so nothing is left past the key's own characters.
TEST(RandomKey, TheBytesAfterTheKeyAreZero) {
  TRandom rng(3);
  const Str255 key = RandomKey(rng);
  for (int i = key.Length; i < 255; ++i) ASSERT_EQ(key.Chars[i], 0) << i;
}

// Two generators seeded 77 must agree on all 100 keys; seed 78 need differ only once among them.
TEST(RandomKey, TheSameSeedDrawsTheSameKeys) {
  TRandom a(77), b(77), c(78);
  bool differs = false;
  for (int k = 0; k < 100; ++k) {
    const Str255 ka = RandomKey(a), kb = RandomKey(b), kc = RandomKey(c);
    ASSERT_TRUE(THTable::SameKey(ka, kb));
    differs = differs || !THTable::SameKey(ka, kc);
  }
  EXPECT_TRUE(differs);
}

// Starting from 0LL makes accumulate sum in 64 bits, so the total compares directly with 71LL * n.
std::int64_t Total(const TBucketCounts& c) { return std::accumulate(c.begin(), c.end(), 0LL); }

// Each unit of n is 71 keys, e.g. n = 37 gives 2627, and n = 0 gives all-zero counts.
TEST(Distribution, CountsSeventyOneKeysPerUnitOfN) {
  for (const auto& series : ChartSeries) {
    for (const std::int32_t n : {0, 1, 10, 37}) {
      TRandom rng(5);
      EXPECT_EQ(Total(Distribution(series.Func, n, rng)), 71LL * n) << series.Name << " n=" << n;
    }
  }
}

// Distribution hashes exactly the keys RandomKey would give, in order.
TEST(Distribution, HashesTheKeysRandomKeyDraws) {
  for (const auto& series : ChartSeries) {
    TRandom a(11), b(11);
    const TBucketCounts got = Distribution(series.Func, 10, a);
    TBucketCounts want{};
    // Twin generator b replays the 710 draws one at a time to build the expected counts.
    for (int k = 0; k < 710; ++k) ++want[series.Func(RandomKey(b))];
    EXPECT_EQ(got, want) << series.Name;
    // And leaves the generator where those draws left it.
    EXPECT_EQ(a(), b()) << series.Name;
  }
}

// EvaluateAll draws from one generator for the three series in turn, so b must call Distribution
// in the same order to meet the same keys.
TEST(EvaluateAll, DrawsAFreshSampleForEachFunctionInTurn) {
  TRandom a(99), b(99);
  const auto all = EvaluateAll(10, a);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(all[k], Distribution(ChartSeries[k].Func, 10, b)) << k;
    EXPECT_EQ(Total(all[k]), 710);
  }
  EXPECT_NE(all[0], all[1]);
}

TEST(CountKeys, CountsTheGivenKeys) {
  const std::vector<Str255> keys{Str255::From("abc"), Str255::From("cba"), Str255::From(""),
                                 Str255::From("AAAA")};
  // Both anagrams fall in bucket 38 and the empty key in bucket 0, four keys in all.
  const TBucketCounts c = CountKeys(&THTable::Hash2, keys);
  EXPECT_EQ(c[38], 2);
  EXPECT_EQ(c[0], 1);
  EXPECT_EQ(c[4], 1);
  EXPECT_EQ(Total(c), 4);
}

TBucketCounts Filled(std::int32_t value) {
  TBucketCounts c;
  c.fill(value);
  return c;
}

struct TDeviationCase {
  const char* name;
  TBucketCounts counts;
  std::int32_t score;
};

TBucketCounts With(TBucketCounts c, std::size_t b, std::int32_t value) {
  c[b] = value;
  return c;
}

TEST(Deviation, RunsOverAllSeventyOneBuckets) {
  // The score is the sum of |count - 10|: one bucket of 710 gives 700 + 70 * 10 = 1400, a 17 among
  // tens gives 7, all empty gives 71 * 10 = 710, and 14 with 6 gives 4 + 4 = 8.
  const std::vector<TDeviationCase> cases{
      {"all 10", Filled(10), 0},
      {"all 710 in bucket 0", With(Filled(0), 0, 710), 1400},
      {"all 710 in bucket 70", With(Filled(0), 70, 710), 1400},
      {"bucket 0 off by 7", With(Filled(10), 0, 17), 7},
      {"bucket 0 empty", With(Filled(10), 0, 0), 10},
      {"all empty", Filled(0), 710},
      {"one bucket high, one low", With(With(Filled(10), 3, 14), 60, 6), 8},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Deviation(c.counts), c.score) << c.name;
    EXPECT_DOUBLE_EQ(DeviationFrom(c.counts, 10), c.score) << c.name;
  }
}

TEST(DeviationFrom, TakesAFractionalIdeal) {
  // 72 keys: one in every bucket and a second in bucket 0; ideal 72/71.
  const TBucketCounts c = With(Filled(1), 0, 2);
  const double ideal = 72.0 / 71.0;
  // (2 - 72/71) + 70 * (72/71 - 1) is 70/71 + 70/71 = 140/71.
  EXPECT_NEAR(DeviationFrom(c, ideal), (2 - ideal) + 70 * (ideal - 1), 1e-9);
  EXPECT_NEAR(DeviationFrom(c, ideal), 140.0 / 71.0, 1e-9);
  // Every bucket 0.5 over an ideal of 2.5 gives 71 * 0.5 = 35.5; all zero against an ideal of 0
  // gives 0.
  EXPECT_DOUBLE_EQ(DeviationFrom(Filled(3), 2.5), 71 * 0.5);
  EXPECT_DOUBLE_EQ(DeviationFrom(Filled(0), 0), 0);
}

}  // namespace
