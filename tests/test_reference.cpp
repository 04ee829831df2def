// The reference lines a score is judged by: the uniform function and the
// perfect 8-bit one, worked out here again from first principles.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "quality/CountsCsv.h"
#include "quality/Judge.h"
#include "quality/Yardstick.h"

namespace reference_test {

// Binomial(n, p) chances through logarithms, nothing shared with Judge.cpp.
double Pmf(std::int64_t n, double p, std::int64_t k) {
  const double dn = static_cast<double>(n), dk = static_cast<double>(k);
  return std::exp(std::lgamma(dn + 1) - std::lgamma(dk + 1) - std::lgamma(dn - dk + 1) +
                  dk * std::log(p) + (dn - dk) * std::log1p(-p));
}

double MeanDistance(std::int64_t n, double p, double level) {
  double e = 0;
  for (std::int64_t k = 0; k <= n; ++k)
    e += Pmf(n, p, k) * std::fabs(static_cast<double>(k) - level);
  return e;
}

// How many of the 8-bit sums 0..255 land in each slot.
std::vector<int> SumsPerSlot() {
  std::vector<int> sums(71, 0);
  for (int v = 0; v < 256; ++v) ++sums[static_cast<std::size_t>(v % 71)];
  return sums;
}

TEST(EightBitReference, SharesAreTheSumsEachSlotReceives) {
  const TSlotShares shares = EightBitShares();
  const std::vector<int> sums = SumsPerSlot();
  for (std::size_t b = 0; b < 71; ++b) EXPECT_EQ(shares[b] * 256, sums[b]) << b;
  EXPECT_EQ(shares[0], 4.0 / 256);
  EXPECT_EQ(shares[42], 4.0 / 256);
  EXPECT_EQ(shares[43], 3.0 / 256);
  EXPECT_EQ(shares[70], 3.0 / 256);
  EXPECT_DOUBLE_EQ(std::accumulate(shares.begin(), shares.end(), 0.0), 1.0);
}

TEST(EightBitReference, ExpectedCountsAreTheStaircase) {
  const TSlotValues counts = ExpectedCounts(EightBitShares(), 710);
  EXPECT_EQ(counts[0], 11.09375);  // 710 * 4 / 256
  EXPECT_EQ(counts[42], 11.09375);
  EXPECT_EQ(counts[43], 8.3203125);  // 710 * 3 / 256
  EXPECT_EQ(counts[70], 8.3203125);
  EXPECT_DOUBLE_EQ(std::accumulate(counts.begin(), counts.end(), 0.0), 710);
  EXPECT_EQ(ExpectedCounts(UniformShares(), 0)[5], 0);
}

TEST(EightBitReference, ExpectedDeviationFromTheBinomialMarginals) {
  const std::vector<int> sums = SumsPerSlot();
  for (const std::int64_t keys : {1LL, 71LL, 256LL, 710LL, 1000LL, 7100LL}) {
    SCOPED_TRACE(keys);
    const double level = static_cast<double>(keys) / 71;
    double want = 0;
    for (const int s : sums) want += MeanDistance(keys, s / 256.0, level);
    EXPECT_NEAR(ExpectedEightBitDeviation(keys), want, 1e-9 * static_cast<double>(keys));
    EXPECT_NEAR(ExpectedDeviation(keys, EightBitShares()), want, 1e-9 * static_cast<double>(keys));
  }
  EXPECT_NEAR(ExpectedEightBitDeviation(710), 192.88, 0.005);
  // The same function gives the uniform line, and the staircase is worse.
  EXPECT_NEAR(ExpectedDeviation(710, UniformShares()), 176.40, 0.005);
  EXPECT_DOUBLE_EQ(ExpectedDeviation(710, UniformShares()), ExpectedRandomDeviation(710));
  EXPECT_EQ(ExpectedEightBitDeviation(0), 0);
}

TEST(EightBitReference, ADegenerateShareIsExact) {
  // Every key in slot 5: it misses the level by 710 - 10, every other slot by 10.
  TSlotShares one{};
  one[5] = 1;
  EXPECT_NEAR(ExpectedDeviation(710, one), 700 + 70 * 10, 1e-9);
}

TEST(EightBitReference, ChiSquareAgainstExpectedCounts) {
  // 71 * 256 keys: the staircase is whole, 284 and 213.
  const std::int64_t keys = 71 * 256;
  TBucketCounts stair{};
  for (std::size_t b = 0; b < 71; ++b) stair[b] = b < 43 ? 284 : 213;
  const TReferenceLines ref = ReferenceLines(keys);
  const TScore s = ScoreCounts(stair, ref);
  EXPECT_EQ(s.Chi2EightBit, 0);
  EXPECT_EQ(s.PValueEightBit, 1);
  // Against the level of 256: 43 slots 28 over, 28 slots 43 under.
  EXPECT_NEAR(s.Chi2, (43 * 28.0 * 28 + 28 * 43.0 * 43) / 256, 1e-9);
  EXPECT_DOUBLE_EQ(s.PValue, ChiSquarePValue(s.Chi2));
  EXPECT_NEAR(s.Deviation, 43 * 28 + 28 * 43, 1e-9);

  // The uniform form agrees with the general one given the level.
  TBucketCounts some{};
  for (std::size_t b = 0; b < 71; ++b) some[b] = static_cast<std::int32_t>(b % 7 * 3);
  TSlotValues level{};
  level.fill(std::accumulate(some.begin(), some.end(), 0.0) / 71);
  EXPECT_DOUBLE_EQ(ChiSquare(some), ChiSquare(some, level));

  // A key where none is expected cannot come from that function.
  TSlotValues none{};
  none[0] = 1;
  TBucketCounts stray{};
  stray[1] = 1;
  EXPECT_TRUE(std::isinf(ChiSquare(stray, none)));
  EXPECT_EQ(ChiSquarePValue(ChiSquare(stray, none)), 0);
}

// The smallest k whose cumulative chance reaches q, summed term by term.
std::int32_t QuantileBySum(std::int64_t n, double p, double q) {
  double cdf = 0;
  for (std::int64_t k = 0; k <= n; ++k) {
    cdf += Pmf(n, p, k);
    if (cdf >= q) return static_cast<std::int32_t>(k);
  }
  return static_cast<std::int32_t>(n);
}

TEST(EightBitReference, TheBandHoldsNinetyFivePercent) {
  const std::vector<int> sums = SumsPerSlot();
  for (const std::int64_t keys : {71LL, 710LL, 2000LL}) {
    SCOPED_TRACE(keys);
    const TCountBand band = CountBand(EightBitShares(), keys);
    for (std::size_t b : {0u, 42u, 43u, 70u}) {
      const double p = sums[b] / 256.0;
      EXPECT_EQ(band.Low[b], QuantileBySum(keys, p, 0.025)) << b;
      EXPECT_EQ(band.High[b], QuantileBySum(keys, p, 0.975)) << b;
      double inside = 0;
      for (std::int64_t k = band.Low[b]; k <= band.High[b]; ++k) inside += Pmf(keys, p, k);
      EXPECT_GE(inside, 0.95) << b;
    }
  }
  // 710 keys: slots 0-42 expect 11.1, slots 43-70 expect 8.3.
  const TCountBand band = CountBand(EightBitShares(), 710);
  EXPECT_EQ(band.Low[0], 5);
  EXPECT_EQ(band.High[0], 18);
  EXPECT_EQ(band.Low[43], 3);
  EXPECT_EQ(band.High[43], 14);
  EXPECT_EQ(ReferenceLines(710).EightBitBand.High, band.High);
  const TCountBand empty = CountBand(EightBitShares(), 0);
  EXPECT_EQ(empty.Low[0], 0);
  EXPECT_EQ(empty.High[70], 0);
}

TEST(Yardstick, IsThirtyTwoBitFnv1aModulo71) {
  // Published 32-bit FNV-1a values of "", "a" and "foobar".
  EXPECT_EQ(Fnv1aHash(Str255::From("")), 0x811c9dc5u % 71);
  EXPECT_EQ(Fnv1aHash(Str255::From("a")), 0xe40c292cu % 71);
  EXPECT_EQ(Fnv1aHash(Str255::From("foobar")), 0xbf9cf968u % 71);
  // Only the key's own bytes count.
  Str255 key = Str255::From("foobarbaz");
  key.Length = 6;
  EXPECT_EQ(Fnv1aHash(key), 0xbf9cf968u % 71);
  EXPECT_EQ(YardstickFunc, &Fnv1aHash);
}

TEST(CountsCsv, OneRowASlotWithTheReferenceColumns) {
  const std::vector<std::string> names{"Hash1", "a,b"};
  std::vector<TBucketCounts> counts(2);
  counts[0][0] = 7;
  counts[1][70] = 3;
  const std::string csv = CountsCsv(names, counts, ReferenceLines(710));
  std::vector<std::string> lines;
  for (std::size_t at = 0, nl; (nl = csv.find('\n', at)) != std::string::npos; at = nl + 1)
    lines.push_back(csv.substr(at, nl - at));
  ASSERT_EQ(lines.size(), 72u);
  EXPECT_EQ(lines[0], "slot,Hash1,\"a,b\",expected,expected_8bit,band_8bit_low,band_8bit_high");
  EXPECT_EQ(lines[1], "0,7,0,10,11.09375,5,18");
  EXPECT_EQ(lines[44], "43,0,0,10,8.3203125,3,14");
  EXPECT_EQ(lines[71], "70,0,3,10,8.3203125,3,14");
  EXPECT_EQ(csv.back(), '\n');
}

}  // namespace reference_test
