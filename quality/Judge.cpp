/*
 * Provides reference distributions over the TableSize slots: the uniform shares, and an 8-bit
 * staircase in which 256 values fall four to each of the first 43 slots and three to each of the
 * rest. From a key count it derives expected counts, the expected mean absolute deviation by exact
 * binomial sums, a central count band from binomial quantiles, and the chance that a count lands
 * inside that band. ScoreCounts compares real counts with these by chi-square and by the band, so
 * the reference lines must come from the same key count.
 */
#include "quality/Judge.h"

#include <algorithm>
#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/chi_squared.hpp>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The first slot whose 8-bit sums are only three: 256 = 3 * 71 + 43.
constexpr int kFirstThreeSumSlot = 256 % TableSize;

// A quantile's search starts from the continuous answer and settles on a
// whole count by the cumulative chances themselves.
using TRealQuantile = boost::math::policies::policy<
    boost::math::policies::discrete_quantile<boost::math::policies::real>>;
using TBinomial = boost::math::binomial_distribution<double, TRealQuantile>;

// The mean of |X - level| for X ~ Binomial(n, p).
double MeanDistance(double n, double p, double level) {
  const TBinomial one(n, p);
  const double mean = n * p;
  // Far outside +-40 standard deviations every term is below double's reach.
  const double reach = 40 * std::sqrt(n * p * (1 - p)) + 40;
  // The summation window is clipped to [0, n]. For example, with n = 710 and p = 1/71: the mean is
  // 10, the standard deviation is about 3.14 and the reach is about 165.6, so k runs from 0 to
  // 176.
  const auto lo = static_cast<std::int64_t>(std::max(0.0, std::floor(mean - reach)));
  const auto hi = static_cast<std::int64_t>(std::min(n, std::ceil(mean + reach)));
  double e = 0;
  for (std::int64_t k = lo; k <= hi; ++k)
    e += boost::math::pdf(one, static_cast<double>(k)) * std::fabs(static_cast<double>(k) - level);
  return e;
}

// The smallest count k with P(X <= k) >= q.
std::int32_t Quantile(std::int64_t keys, double p, double q) {
  // Degenerate cases: with no keys or a zero share the answer is 0; with a share of at least 1 it
  // is every key.
  if (keys <= 0 || p <= 0) return 0;
  if (p >= 1) return static_cast<std::int32_t>(keys);
  const double n = static_cast<double>(keys);
  const TBinomial one(n, p);
  // Boost's real-valued quantile only gives the starting point. The two loops then step down while
  // the count below still reaches q, and up while this count's cdf falls short, ending at the
  // smallest k with cdf(k) >= q.
  auto k = static_cast<std::int64_t>(std::clamp(std::floor(boost::math::quantile(one, q)), 0.0, n));
  while (k > 0 && boost::math::cdf(one, static_cast<double>(k - 1)) >= q) --k;
  while (k < keys && boost::math::cdf(one, static_cast<double>(k)) < q) ++k;
  return static_cast<std::int32_t>(k);
}

}  // namespace

TSlotShares UniformShares() {
  TSlotShares s;
  // Each slot gets 1/71.
  s.fill(1.0 / TableSize);
  return s;
}

TSlotShares EightBitShares() {
  TSlotShares s;
  // 43 slots at 4/256 and 28 at 3/256 make 172 + 84 = 256 values, so the shares sum to 1.
  for (int b = 0; b < TableSize; ++b)
    s[static_cast<std::size_t>(b)] = (b < kFirstThreeSumSlot ? 4.0 : 3.0) / 256;
  return s;
}

TSlotValues ExpectedCounts(const TSlotShares& shares, std::int64_t keys) {
  TSlotValues v;
  // For example, 710 keys with uniform shares give 10 keys in every slot.
  for (std::size_t b = 0; b < v.size(); ++b) v[b] = static_cast<double>(keys) * shares[b];
  return v;
}

double ExpectedDeviation(std::int64_t keys, std::span<const TShareRun> runs) {
  std::int64_t slots = 0;
  for (const TShareRun& r : runs) slots += r.Slots;
  // The level is keys divided by total slots even for an uneven staircase, so the 8-bit deviation
  // is measured from the same ideal line as the uniform one.
  if (keys <= 0 || slots <= 0) return 0;
  const double n = static_cast<double>(keys);
  const double level = n / static_cast<double>(slots);
  double e = 0;
  // Every slot in a run has the same binomial, so one mean distance is multiplied by the run's
  // slot count.
  for (const TShareRun& r : runs)
    e += static_cast<double>(r.Slots) * MeanDistance(n, r.Share, level);
  return e;
}

double ExpectedDeviation(std::int64_t keys, const TSlotShares& shares) {
  std::vector<TShareRun> runs;
  for (const double p : shares) {
    // Only adjacent equal shares are merged; the 8-bit staircase becomes two runs, of 43 slots and
    // 28 slots.
    if (runs.empty() || runs.back().Share != p)
      runs.push_back({p, 1});
    else
      ++runs.back().Slots;
  }
  return ExpectedDeviation(keys, runs);
}

double ExpectedRandomDeviation(std::int64_t keys, int buckets) {
  if (buckets <= 0) return 0;
  // One run covers every bucket, so the sum costs a single MeanDistance call.
  const TShareRun uniform{1.0 / buckets, buckets};
  return ExpectedDeviation(keys, std::span(&uniform, 1));
}

double ExpectedEightBitDeviation(std::int64_t keys) {
  return ExpectedDeviation(keys, EightBitShares());
}

double ChiSquare(const TBucketCounts& counts) {
  std::int64_t total = 0;
  for (std::int32_t c : counts) total += c;
  // An empty set of counts scores 0 rather than dividing by a zero expectation.
  if (total == 0) return 0;
  TSlotValues expected;
  expected.fill(static_cast<double>(total) / TableSize);
  return ChiSquare(counts, expected);
}

double ChiSquare(const TBucketCounts& counts, const TSlotValues& expected) {
  double chi2 = 0;
  for (std::size_t b = 0; b < counts.size(); ++b) {
    const double c = counts[b], e = expected[b];
    // A key in a slot expected to hold none makes the statistic infinite at once; ChiSquarePValue
    // turns that into a p-value of 0.
    if (e > 0)
      chi2 += (c - e) * (c - e) / e;
    else if (c != 0)
      return std::numeric_limits<double>::infinity();
  }
  return chi2;
}

bool ChiSquareApplies(const TSlotValues& expected) {
  // The smallest expected count decides whether the test applies to the whole table.
  return *std::min_element(expected.begin(), expected.end()) >= ChiSquareMinExpected;
}

double ChiSquarePValue(double chi2, int degreesOfFreedom) {
  if (std::isinf(chi2)) return 0;
  const boost::math::chi_squared_distribution<double> dist(degreesOfFreedom);
  // The upper tail P(X >= chi2) is taken through complement; negative inputs are clamped to 0
  // first.
  return boost::math::cdf(boost::math::complement(dist, std::max(0.0, chi2)));
}

std::int32_t CountQuantile(std::int64_t keys, double share, double q) { return Quantile(keys, share, q); }

TCountBand CountBand(const TSlotShares& shares, std::int64_t keys, double level) {
  TCountBand band;
  double lastShare = -1;
  std::int32_t low = 0, high = 0;
  for (std::size_t b = 0; b < shares.size(); ++b) {
    // Quantiles are recomputed only when the share changes, so the 8-bit staircase needs just two
    // pairs of searches. For a level of 0.95 they sit at 0.025 and 0.975.
    if (shares[b] != lastShare) {
      lastShare = shares[b];
      low = Quantile(keys, lastShare, (1 - level) / 2);
      high = Quantile(keys, lastShare, (1 + level) / 2);
    }
    band.Low[b] = low;
    band.High[b] = high;
  }
  return band;
}

TBandCoverage BandCoverage(const TSlotShares& shares, std::int64_t keys, const TCountBand& band) {
  TBandCoverage c;
  if (keys <= 0) return c;
  const double n = static_cast<double>(keys);
  double held = 0;
  for (std::size_t b = 0; b < shares.size(); ++b) {
    const double p = shares[b];
    double inside = 1;
    // With a zero share the count is always 0, so a slot is inside exactly when its Low is at most
    // 0.
    if (p <= 0) {
      inside = band.Low[b] <= 0 ? 1 : 0;
    } else if (p < 1) {
      const TBinomial one(n, p);
      // P(Low <= X <= High) is worked out as cdf(High) minus cdf(Low - 1); with Low at 0 nothing
      // is subtracted.
      const double below = band.Low[b] > 0 ? boost::math::cdf(one, band.Low[b] - 1.0) : 0;
      inside = boost::math::cdf(one, static_cast<double>(band.High[b])) - below;
    }
    held += inside;
  }
  // Share is the mean chance of landing inside the band; SlotsOutside is the expected number of
  // slots that fall outside it.
  c.Share = held / static_cast<double>(shares.size());
  c.SlotsOutside = static_cast<double>(shares.size()) - held;
  return c;
}

int SlotsOutsideBand(const TBucketCounts& counts, const TCountBand& band) {
  int outside = 0;
  for (std::size_t b = 0; b < counts.size(); ++b)
    outside += counts[b] < band.Low[b] || counts[b] > band.High[b];
  return outside;
}

TReferenceLines ReferenceLines(std::int64_t keys) {
  TReferenceLines r;
  r.Keys = keys;
  // For example, 710 keys give an ideal of 10 keys a slot.
  r.Ideal = static_cast<double>(keys) / TableSize;
  r.EightBit = ExpectedCounts(EightBitShares(), keys);
  r.EightBitBand = CountBand(EightBitShares(), keys);
  r.EightBitBandCoverage = BandCoverage(EightBitShares(), keys, r.EightBitBand);
  r.ExpectedRandomDeviation = ExpectedRandomDeviation(keys);
  r.ExpectedEightBitDeviation = ExpectedEightBitDeviation(keys);
  return r;
}

TScore ScoreCounts(const TBucketCounts& counts, const TReferenceLines& reference) {
  TScore s;
  s.Deviation = DeviationFrom(counts, reference.Ideal);
  // The uniform chi-square takes its level from the counts' own total, not from reference.Keys.
  s.Chi2 = ChiSquare(counts);
  s.PValue = ChiSquarePValue(s.Chi2);
  s.Chi2EightBit = ChiSquare(counts, reference.EightBit);
  s.PValueEightBit = ChiSquarePValue(s.Chi2EightBit);
  TSlotValues level;
  level.fill(reference.Ideal);
  // Both p-values are always computed; these flags only say whether each one can be relied on,
  // checked against the uniform level and the staircase respectively.
  s.PValueApplies = ChiSquareApplies(level);
  s.PValueEightBitApplies = ChiSquareApplies(reference.EightBit);
  s.OutsideBand = SlotsOutsideBand(counts, reference.EightBitBand);
  return s;
}
