#include "Judge.h"

#include <algorithm>
#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/chi_squared.hpp>
#include <cmath>

double ExpectedRandomDeviation(std::int64_t keys, int buckets) {
  if (keys <= 0 || buckets <= 0) return 0;
  const double n = static_cast<double>(keys);
  const double p = 1.0 / buckets;
  const double mean = n * p;
  const boost::math::binomial_distribution<double> one(n, p);
  // Far outside +-40 standard deviations every term is below double's reach.
  const double reach = 40 * std::sqrt(n * p * (1 - p)) + 40;
  const auto lo = static_cast<std::int64_t>(std::max(0.0, std::floor(mean - reach)));
  const auto hi = static_cast<std::int64_t>(std::min(n, std::ceil(mean + reach)));
  double e = 0;
  for (std::int64_t k = lo; k <= hi; ++k)
    e += boost::math::pdf(one, static_cast<double>(k)) * std::fabs(static_cast<double>(k) - mean);
  return buckets * e;
}

double ChiSquare(const TBucketCounts& counts) {
  std::int64_t total = 0;
  for (std::int32_t c : counts) total += c;
  if (total == 0) return 0;
  const double expected = static_cast<double>(total) / TableSize;
  double chi2 = 0;
  for (std::int32_t c : counts) chi2 += (c - expected) * (c - expected) / expected;
  return chi2;
}

double ChiSquarePValue(double chi2, int degreesOfFreedom) {
  const boost::math::chi_squared_distribution<double> dist(degreesOfFreedom);
  return boost::math::cdf(boost::math::complement(dist, std::max(0.0, chi2)));
}
