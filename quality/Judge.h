// What an ideal function would score, so that a score can be judged: the
// binomial expectation, a chi-square test over the buckets, and the same for
// the best any 8-bit function can do.
//
// Two yardsticks, one set of functions. A function uniform over the 71 slots
// gives each slot 1/71 of the keys. Hash1..Hash3 take an 8-bit sum modulo 71,
// so even a perfect one (every sum from 0 to 255 equally likely) gives slots
// 0..42 four of the 256 sums and slots 43..70 three: its best is a staircase,
// not a level line, and it scores worse than the uniform function (192.88
// against 176.40 on 710 keys). Both come from the same functions below, given
// UniformShares() or EightBitShares().
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "quality/Quality.h"

// The share of all keys that a perfect function sends to each slot; they add
// up to 1.
using TSlotShares = std::array<double, TableSize>;
// One number a slot: expected counts, a reference line.
using TSlotValues = std::array<double, TableSize>;

// 1/71 for every slot.
TSlotShares UniformShares();
// For each slot, how many of the 256 values of an 8-bit sum leave it modulo
// 71, over 256: 4/256 for slots 0..42, 3/256 for 43..70.
TSlotShares EightBitShares();

// keys times each share: what a perfect function puts in each slot on average.
TSlotValues ExpectedCounts(const TSlotShares& shares, std::int64_t keys);

// Slots that take the same share: Slots of them, each Share of the keys.
struct TShareRun {
  double Share;
  std::int64_t Slots;
};

// The mean of sum |count(s) - keys/slots| over all the runs' slots when each
// of `keys` keys falls into a slot with that slot's share as its chance, the
// counts binomial: the expected score of such a function, measured from the
// level line as the scores are. Exact up to double rounding (terms beyond 40
// standard deviations are left out; they are below double's reach).
double ExpectedDeviation(std::int64_t keys, std::span<const TShareRun> runs);
// The same for 71 slots' shares, neighbours with equal shares taken as a run.
double ExpectedDeviation(std::int64_t keys, const TSlotShares& shares);

// ExpectedDeviation for a function uniform over `buckets` buckets; 176.4 for
// 710 keys and 71 buckets.
double ExpectedRandomDeviation(std::int64_t keys, int buckets = TableSize);
// ExpectedDeviation for a perfect 8-bit function; 192.88 for 710 keys.
double ExpectedEightBitDeviation(std::int64_t keys);

// Pearson's statistic of the counts against an even spread of their total.
double ChiSquare(const TBucketCounts& counts);
// The same against given expected counts (ExpectedCounts of the same total).
// A slot expected to stay empty adds nothing while it is empty, and makes
// the statistic infinite once it is not.
double ChiSquare(const TBucketCounts& counts, const TSlotValues& expected);

// Pearson's statistic follows the chi-square distribution well enough for a
// p-value only when every slot expects at least this many keys: below it
// (fewer than 355 keys against the level, 427 against the staircase) the
// p-value is not to be read.
constexpr double ChiSquareMinExpected = 5;
bool ChiSquareApplies(const TSlotValues& expected);

// The chance that an ideal random function gives a statistic at least this
// large (71 buckets, 70 degrees of freedom). The same holds against the
// 8-bit staircase: its shares are fixed, not fitted, so it keeps all 70.
double ChiSquarePValue(double chi2, int degreesOfFreedom = TableSize - 1);

// Slot by slot, the counts between which a perfect function's count falls
// with at least the given chance: Low is the lower quantile at (1-level)/2
// and High the upper at (1+level)/2 of the slot's binomial count, each the
// smallest count whose cumulative chance reaches its quantile. Inclusive.
struct TCountBand {
  std::array<std::int32_t, TableSize> Low{};
  std::array<std::int32_t, TableSize> High{};
};
TCountBand CountBand(const TSlotShares& shares, std::int64_t keys, double level = 0.95);
// One slot's quantile: the smallest count k with P(X <= k) >= q for X ~
// Binomial(keys, share); for bands of tables of other sizes.
std::int32_t CountQuantile(std::int64_t keys, double share, double q);

// What a band holds of a perfect function's counts: the counts are whole, so
// each slot's band holds at least the level and mostly more (about 96.8 %
// for the 95 % band at 710 keys). Share is the mean over the slots of the
// chance that the slot's count falls within its band; SlotsOutside the mean
// number of slots whose count falls outside (about 2.3 of 71 at 710 keys).
struct TBandCoverage {
  double Share = 1;
  double SlotsOutside = 0;
};
TBandCoverage BandCoverage(const TSlotShares& shares, std::int64_t keys, const TCountBand& band);

// The slots whose count lies outside the band.
int SlotsOutsideBand(const TBucketCounts& counts, const TCountBand& band);

// Everything a chart or report draws beside the counts of `Keys` keys; work
// it out once for a sample (the sums over the binomials take time), not once
// a paint.
struct TReferenceLines {
  std::int64_t Keys = 0;
  double Ideal = 0;                    // keys / 71, the uniform function's level
  TSlotValues EightBit{};              // the perfect 8-bit staircase, ExpectedCounts
  TCountBand EightBitBand;             // where 95% of its counts fall, slot by slot
  TBandCoverage EightBitBandCoverage;  // what that band holds of them
  double ExpectedRandomDeviation = 0;  // the mean scores of both
  double ExpectedEightBitDeviation = 0;
};
TReferenceLines ReferenceLines(std::int64_t keys);

// One function's counts judged against both: the score measured from the
// level line, Pearson's test against the level and the staircase (with
// whether its p-value may be read, ChiSquareApplies), and the slots outside
// the staircase's band.
struct TScore {
  double Deviation = 0;  // sum |count - Ideal|
  double Chi2 = 0;
  double PValue = 1;
  double Chi2EightBit = 0;
  double PValueEightBit = 1;
  bool PValueApplies = true;
  bool PValueEightBitApplies = true;
  int OutsideBand = 0;
};
TScore ScoreCounts(const TBucketCounts& counts, const TReferenceLines& reference);
