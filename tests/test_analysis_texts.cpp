// The analysis window's words for a draw: p-values only where they may be
// read, the band saying what it holds, and the saved counts with FNV-1a's
// column when it is shown.
#include <gtest/gtest.h>

#include <string>

#include "render/AnalysisPlot.h"

namespace {

// Runs an analysis of `keys` random keys with seed 4, so each test gets the same counts; an error
// text is printed with the failed expectation.
TAnalysis Draw(std::int64_t keys) {
  TAnalysisRequest request;
  request.Source.Set = TKeySet::Random;
  request.Source.Count = keys;
  request.Seed = 4;
  const TAnalysisOutcome out = RunAnalysis(request);
  EXPECT_TRUE(out.Analysis) << out.Error.toStdString();
  return *out.Analysis;
}

// Column 4 is the level p-value, needing 71·5 = 355 keys; column 6 is the 8-bit one, needing
// 256·5/3 ≈ 427. So 300 keys shows neither, 400 only the level, and 710 both.
TEST(AnalysisTexts, PValuesShowOnlyWhereEverySlotExpectsFiveKeys) {
  const TAnalysis few = Draw(300), some = Draw(400), many = Draw(710);
  for (int f = 0; f < AnalysisFunctionCount; ++f) {
    EXPECT_EQ(ScoreTexts(few, f)[4], QStringLiteral("—")) << f;
    EXPECT_EQ(ScoreTexts(few, f)[6], QStringLiteral("—")) << f;
    EXPECT_EQ(ScoreTexts(some, f)[4], PValueText(some.Scores[static_cast<std::size_t>(f)].PValue));
    EXPECT_EQ(ScoreTexts(some, f)[6], QStringLiteral("—")) << f;  // 3·400/256 < 5
    EXPECT_EQ(ScoreTexts(many, f)[6],
              PValueText(many.Scores[static_cast<std::size_t>(f)].PValueEightBit));
    // The statistic itself is always there.
    EXPECT_NE(ScoreTexts(few, f)[3], QStringLiteral("—")) << f;
  }
  EXPECT_TRUE(ScoreNote(many).isEmpty());
  // 4,23 is 300/71, what each slot expects at 300 keys.
  EXPECT_EQ(ScoreNote(few), QStringLiteral("p-значения не показаны: на ячейку ожидается меньше 5 "
                                           "ключей (4,23 у равномерной), а распределение "
                                           "хи-квадрат верно лишь от 5"));
  // At 400 keys only the 8-bit p-value is hidden, so the note names the staircase.
  EXPECT_TRUE(ScoreNote(some).startsWith(QStringLiteral("p-значения не показаны против ступеньки")));
}

TEST(AnalysisTexts, TheBandSaysWhatItHolds) {
  // At 710 keys the 8-bit band holds 96.8 % of a perfect function's counts, leaving 2.3 of 71
  // slots outside on average.
  const TPlot plot = AnalysisPlot(Draw(710));
  EXPECT_EQ(plot.Series[asBand].Name,
            QStringLiteral("полоса 95 % идеальной 8-битной: в ней 96,8 % её чисел, вне — в среднем "
                           "2,3 ячейки из 71"));
}

TEST(AnalysisTexts, TheSavedCountsHoldTheYardstickWhenItIsShown) {
  const TAnalysis a = Draw(710);
  // The second call adds the FNV-1a yardstick as a fourth function column.
  const std::string three = AnalysisCsv(a), four = AnalysisCsv(a, true);
  EXPECT_EQ(three.rfind("# key_set: random\n# keys: 710\n# seed: 4\n", 0), 0u);
  EXPECT_NE(three.find("\nslot,Hash1,Hash2,Hash3,expected,"), std::string::npos);
  EXPECT_EQ(three.find("FNV-1a"), std::string::npos);
  EXPECT_NE(four.find("\nslot,Hash1,Hash2,Hash3,FNV-1a,expected,"), std::string::npos);
  EXPECT_NE(four.find("\n# scores: FNV-1a,"), std::string::npos);
  // The yardstick's counts are its own column.
  const std::string row0 = four.substr(four.find("\n0,") + 1);
  EXPECT_EQ(row0.rfind("0," + std::to_string(a.Counts[0][0]) + "," + std::to_string(a.Counts[1][0]) +
                           "," + std::to_string(a.Counts[2][0]) + "," +
                           std::to_string(a.Counts[3][0]) + ",",
                       0),
            0u);
}

}  // namespace
