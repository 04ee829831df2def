// The analysis of a key set that the window and the command line share.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "quality/Analysis.h"
#include "quality/Chart.h"
#include "quality/CountsCsv.h"
#include "quality/Yardstick.h"
#include "tests/TempDir.h"

namespace analysis_test {

void Bytes(std::string_view text, std::string& out) { out.append(text); }
TToCp1251 AsIs(const std::string&) { return &Bytes; }

void ExpectJudged(const TAnalysis& a) {
  EXPECT_EQ(a.Reference.Keys, a.Keys);
  EXPECT_EQ(a.Reference.Ideal, ReferenceLines(a.Keys).Ideal);
  EXPECT_EQ(a.Reference.EightBit, ReferenceLines(a.Keys).EightBit);
  ASSERT_EQ(a.Scores.size(), a.Counts.size());
  for (std::size_t f = 0; f < a.Counts.size(); ++f) {
    const TScore want = ScoreCounts(a.Counts[f], a.Reference);
    EXPECT_EQ(a.Scores[f].Deviation, want.Deviation) << f;
    EXPECT_EQ(a.Scores[f].Chi2, want.Chi2) << f;
    EXPECT_EQ(a.Scores[f].PValueEightBit, want.PValueEightBit) << f;
  }
}

// The seeded draw is Evaluate's with TRandom(seed), for both ways of asking:
// the three alone get the same keys as the three before the yardstick.
TEST(AnalyseKeys, CountsTheSeededDrawAndScoresEachFunction) {
  const std::array<THashFunc, 4> four{ChartSeries[0].Func, ChartSeries[1].Func,
                                      ChartSeries[2].Func, YardstickFunc};
  EXPECT_EQ(AnalysisFuncs(), four);
  for (const TKeySet set : {TKeySet::Random, TKeySet::Sequential}) {
    const TKeySource source{set, "", 900};
    TRandom rng(41);
    const TEvaluation ev = Evaluate(source, four, rng, {});

    const TAnalysis all = AnalyseKeys({source, 41, true}, {});
    ASSERT_EQ(all.Counts.size(), 4u);
    EXPECT_EQ(all.Counts, ev.Counts);
    EXPECT_EQ(all.Keys, 900);
    EXPECT_EQ(all.SameKeys, ev.SameKeys);
    EXPECT_EQ(all.Request.Seed, 41u);
    ExpectJudged(all);

    const TAnalysis three = AnalyseKeys({source, 41, false}, {});
    ASSERT_EQ(three.Counts.size(), 3u);
    for (std::size_t f = 0; f < 3; ++f) EXPECT_EQ(three.Counts[f], ev.Counts[f]) << f;
    EXPECT_EQ(three.TableCounts(), all.TableCounts());
    ExpectJudged(three);
    EXPECT_EQ(AnalysisCsv(three), AnalysisCsv(all));
  }
}

// A keys file through the converters given; an empty one is analysed as
// nought keys, as the command line prints it.
TEST(AnalyseKeys, ReadsFilesThroughTheConvertersAndTakesAnEmptySet) {
  TTempDir dir;
  WriteBytes(dir / "keys", "abc\nN\n\nabc\n");
  const TAnalysis a = AnalyseKeys({{TKeySet::File, dir / "keys", 0}, 0, false}, &AsIs);
  EXPECT_EQ(a.Keys, 4);
  EXPECT_TRUE(a.SameKeys);
  EXPECT_EQ(a.Counts[0][7], 3);  // abc twice and N: home 7
  EXPECT_EQ(a.Counts[0][0], 1);  // the empty key
  ExpectJudged(a);
  const std::array<std::string, 3> names{"Hash1", "Hash2", "Hash3"};
  // The key set's settings lead; a file read whole needs no seed.
  const auto counts = a.TableCounts();
  EXPECT_EQ(AnalysisCsv(a), QualityCsv(KeySourceSettings(a.Request.Source, a.Keys, std::nullopt), names,
                                       counts, a.Reference));

  WriteBytes(dir / "empty", "");
  const TAnalysis none = AnalyseKeys({{TKeySet::File, dir / "empty", 0}, 0, true}, &AsIs);
  EXPECT_EQ(none.Keys, 0);
  ASSERT_EQ(none.Counts.size(), 4u);
  for (const TBucketCounts& c : none.Counts) EXPECT_EQ(c, TBucketCounts{});
  EXPECT_EQ(none.Scores[0].Deviation, 0);
}

// Asked to stop, it stops: in the read of a file, or after a set drawn
// without one; a failure to read is still a failure.
TEST(AnalyseKeys, StopsWhenAskedAndReportsFailures) {
  TTempDir dir;
  WriteBytes(dir / "keys", "abc\nN\n");
  std::atomic<bool> stop{true};
  int converted = 0;
  const TConverterFactory counting = [&](const std::string&) -> TToCp1251 {
    return [&](std::string_view text, std::string& out) {
      ++converted;
      out.append(text);
    };
  };
  EXPECT_THROW(AnalyseKeys({{TKeySet::File, dir / "keys", 0}, 0, true}, counting, &stop),
               EAnalysisCancelled);
  EXPECT_EQ(converted, 0) << "read on after the stop";
  EXPECT_THROW(AnalyseKeys({{TKeySet::Sequential, "", 50}, 0, true}, {}, &stop), EAnalysisCancelled);

  stop = false;
  EXPECT_EQ(AnalyseKeys({{TKeySet::File, dir / "keys", 0}, 0, true}, counting, &stop).Keys, 2);
  EXPECT_GT(converted, 0);
  EXPECT_THROW(AnalyseKeys({{TKeySet::File, dir / "missing", 0}, 0, true}, counting, &stop),
               EInOutError);
}

}  // namespace analysis_test
