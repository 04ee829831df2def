// What the 8-bit band holds of a perfect function's counts, when a
// chi-square p-value may be read, and the counts' file with its settings and
// scores.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "quality/Chart.h"
#include "quality/CountsCsv.h"
#include "quality/Judge.h"

namespace {

// P(low <= X <= high) for X ~ Binomial(n, p), summed term by term in logarithms.
double BinomialWithin(std::int64_t n, double p, std::int64_t low, std::int64_t high) {
  double sum = 0;
  for (std::int64_t k = std::max<std::int64_t>(low, 0); k <= high && k <= n; ++k)
    sum += std::exp(std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0) +
                    k * std::log(p) + (n - k) * std::log1p(-p));
  return sum;
}

TEST(BandCoverage, IsWhatTheWholeCountsOfAPerfectFunctionHold) {
  for (const std::int64_t keys : {100, 710, 5000}) {
    SCOPED_TRACE(keys);
    const TReferenceLines ref = ReferenceLines(keys);
    double held = 0;
    for (std::size_t b = 0; b < 71; ++b) {
      const double p = (b < 43 ? 4.0 : 3.0) / 256;
      const double inside = BinomialWithin(keys, p, ref.EightBitBand.Low[b], ref.EightBitBand.High[b]);
      EXPECT_GE(inside, 0.95) << b;  // a 95 % band of whole counts holds at least that
      held += inside;
    }
    EXPECT_NEAR(ref.EightBitBandCoverage.Share, held / 71, 1e-9);
    EXPECT_NEAR(ref.EightBitBandCoverage.SlotsOutside, 71 - held, 1e-7);
  }
  // At 710 keys: about 96.8 %, and 2.3 slots of 71 outside on average.
  const TBandCoverage c = ReferenceLines(710).EightBitBandCoverage;
  EXPECT_NEAR(c.Share, 0.968, 0.0005);
  EXPECT_NEAR(c.SlotsOutside, 2.3, 0.05);
  EXPECT_EQ(BandCoverageText(c), "в ней 96,8 % её чисел, вне — в среднем 2,3 ячейки из 71");
  EXPECT_EQ(BandCoverageText(c, "-"), "в ней 96,8 % её чисел, вне - в среднем 2,3 ячейки из 71");
}

TEST(BandCoverage, CountsTheSlotsOutsideItsEdges) {
  TCountBand band;
  band.Low.fill(5);
  band.High.fill(18);
  TBucketCounts counts;
  counts.fill(10);
  counts[0] = 4;    // below
  counts[1] = 5;    // on the edge: inside
  counts[2] = 18;   // on the edge
  counts[70] = 19;  // above
  EXPECT_EQ(SlotsOutsideBand(counts, band), 2);
}

TEST(ChiSquareRule, APValueIsReadOnlyWhereEverySlotExpectsFiveKeys) {
  struct TCase {
    std::int64_t keys;
    bool level, staircase;  // 71 * 5 = 355; 256 * 5 / 3 = 426.7
  };
  for (const TCase& c : {TCase{70, false, false}, {354, false, false}, {355, true, false},
                         {426, true, false}, {427, true, true}, {710, true, true}}) {
    const TReferenceLines ref = ReferenceLines(c.keys);
    TBucketCounts counts{};
    counts[0] = static_cast<std::int32_t>(c.keys);
    const TScore s = ScoreCounts(counts, ref);
    EXPECT_EQ(s.PValueApplies, c.level) << c.keys;
    EXPECT_EQ(s.PValueEightBitApplies, c.staircase) << c.keys;
    EXPECT_EQ(ChiSquareApplies(ref.EightBit), c.staircase) << c.keys;
  }
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
    lines.push_back(text.substr(at, nl - at));
  return lines;
}

TEST(QualityCsv, SaysWhereTheKeysCameFromAndHowEachFunctionScored) {
  TKeySource source;
  source.Set = TKeySet::File;
  source.Path = "/tmp/keys, one\nper line.txt";  // a value is kept on its line
  const std::vector<std::string> names{"Hash1", "Hash2", "Hash3", "FNV-1a"};
  std::vector<TBucketCounts> counts(4);
  for (std::size_t f = 0; f < 4; ++f) counts[f].fill(static_cast<std::int32_t>(f + 1));
  const TReferenceLines ref = ReferenceLines(71);  // one key a slot: no p-value
  const auto lines = Lines(QualityCsv(KeySourceSettings(source, 71, 7), names, counts, ref));
  ASSERT_EQ(lines.size(), 4u + 2 + 1 + 4 + 1 + 72);
  EXPECT_EQ(lines[0], "# key_set: file");
  EXPECT_EQ(lines[1], "# keys: 71");
  EXPECT_EQ(lines[2], "# seed: 7");
  EXPECT_EQ(lines[3], "# file: /tmp/keys, one per line.txt");
  EXPECT_EQ(lines[6], "# scores: function,deviation,expected_random_deviation,"
                      "expected_8bit_deviation,chi2,p_value,chi2_8bit,p_value_8bit,outside_band_8bit");
  // Hash1 spreads its 71 keys evenly: deviation and chi-square 0, p-values left out.
  EXPECT_EQ(lines[7].rfind("# scores: Hash1,0,", 0), 0u) << lines[7];
  EXPECT_NE(lines[7].find(",0,,"), std::string::npos) << lines[7];
  EXPECT_EQ(lines[10].rfind("# scores: FNV-1a,", 0), 0u) << lines[10];
  EXPECT_EQ(lines[11], "# p_value, p_value_8bit: left empty where a slot expects fewer than 5 keys");
  EXPECT_EQ(lines[12], "slot,Hash1,Hash2,Hash3,FNV-1a,expected,expected_8bit,band_8bit_low,"
                       "band_8bit_high");
  EXPECT_EQ(lines[13].rfind("0,1,2,3,4,1,", 0), 0u) << lines[13];

  // A dictionary names its file, the system's when none is given; no seed
  // where none is passed.
  TKeySource ru;
  ru.Set = TKeySet::RussianWords;
  const TCsvSettings settings = KeySourceSettings(ru, 710, std::nullopt);
  ASSERT_EQ(settings.size(), 3u);
  EXPECT_EQ(settings[0], (std::pair<std::string, std::string>{"key_set", "ru"}));
  EXPECT_EQ(settings[2].first, "dictionary");
  EXPECT_EQ(settings[2].second, DictionaryOf(TKeySet::RussianWords)->Path);
}

}  // namespace
