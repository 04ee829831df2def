// What an ideal random hash function would score, so that a score can be
// judged: the binomial expectation and a chi-square test over the buckets.
#pragma once

#include <cstdint>

#include "Quality.h"

// The mean of sum |count - keys/buckets| over `buckets` buckets when each of
// `keys` keys falls into a bucket uniformly at random; 176.4 for 710 and 71.
double ExpectedRandomDeviation(std::int64_t keys, int buckets = TableSize);

// Pearson's statistic of the counts against an even spread of their total.
double ChiSquare(const TBucketCounts& counts);

// The chance that an ideal random function gives a statistic at least this
// large (71 buckets, 70 degrees of freedom).
double ChiSquarePValue(double chi2, int degreesOfFreedom = TableSize - 1);
