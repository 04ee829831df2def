/*
 * Builds the plot for one size lesson and formats that lesson's scores. The plot shows keys per
 * table cell against the cell index, from 0 to M - 1, for sums mod M. Its series come in a fixed
 * order: the ideal 8-bit function's band as steps, the uniform level, the ideal 8-bit staircase,
 * and one line for each analysis function.
 */
#include "render/SizeLessonPlot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "text/RussianWords.h"

namespace {

template <typename Values>
std::vector<double> AsDoubles(const Values& v) {
  return std::vector<double>(v.begin(), v.end());
}

}  // namespace

TPlot SizeLessonPlot(const TSizeLesson& l, const TAnalysis& a) {
  TPlot plot;
  plot.Title = AnalysisTitle(a) + QStringLiteral("; суммы mod %1").arg(l.M);
  plot.X.Name = QStringLiteral("Ячейка таблицы из %1").arg(l.M);
  plot.X.Min = 0;
  plot.X.Max = l.M - 1;
  plot.Y.Name = QStringLiteral("Ключей в ячейке");
  plot.Y.Min = 0;
  // The clip sits above the band's highest point by 1.5 times the band's spread, at least 10,
  // rounded up. For example, a high of 40 and a low of 20 clip at ceil(40 + 30) = 70.
  const double high = *std::max_element(l.BandHigh.begin(), l.BandHigh.end());
  const double low = *std::min_element(l.BandLow.begin(), l.BandLow.end());
  plot.Y.ClipAbove = std::ceil(high + std::max(1.5 * (high - low), 10.0));
  std::vector<double> cells(static_cast<std::size_t>(l.M));
  for (std::size_t s = 0; s < cells.size(); ++s) cells[s] = static_cast<double>(s);
  TPlotSeries band = BandSeries(QStringLiteral("полоса 95 % идеальной 8-битной при m = %1").arg(l.M),
                                StaircaseColor(), cells, AsDoubles(l.BandLow), AsDoubles(l.BandHigh));
  band.Stepped = true;
  plot.Series.push_back(std::move(band));
  plot.Series.push_back(LevelSeries(QStringLiteral("Равномерная функция (N/%1)").arg(l.M), LevelColor(), l.Uniform));
  // One sum gives N/256, and 3 sums give 3N/256.
  const auto share = [](int sums) {
    return sums == 1 ? QStringLiteral("N/256") : QStringLiteral("%1N/256").arg(sums);
  };
  // If every cell gets the same number of sums, one share is named. If some cells get none, the
  // text names the share and how many cells carry it. Otherwise it names both the largest and the
  // smallest share.
  const QString stair =
      l.FewestSums == l.MostSums ? QStringLiteral("Идеальная 8-битная (%1)").arg(share(l.MostSums))
      : l.FewestSums == 0        ? QStringLiteral("Идеальная 8-битная (%1 в %2 ячейках, 0 в остальных)")
                                .arg(share(l.MostSums))
                                .arg(l.M - l.SlotsWithoutSum)
                                 : QStringLiteral("Идеальная 8-битная (%1, %2)").arg(share(l.MostSums), share(l.FewestSums));
  plot.Series.push_back(StepSeries(stair, StaircaseColor(), cells, l.EightBit));
  for (std::size_t f = 0; f < AnalysisFunctions().size(); ++f) {
    const TAnalysisFunction& func = AnalysisFunctions()[f];
    // Only the first three functions have counts. The others still get a series, with empty data,
    // so the series list holds every function in order.
    TPlotSeries s = LineSeries(func.Title, func.Color, f < 3 ? cells : std::vector<double>{},
                               f < 3 ? AsDoubles(l.Counts[f]) : std::vector<double>{});
    s.Visible = static_cast<int>(f) != YardstickIndex;
    plot.Series.push_back(std::move(s));
  }
  return plot;
}

std::array<QString, ScoreColumnCount> SizeLessonScoreTexts(const TSizeLesson& l, int function) {
  std::array<QString, ScoreColumnCount> texts;
  texts.fill(QStringLiteral("—"));
  // Only functions 0 to 2 have scores; any other index gets a dash in every column.
  if (function < 0 || function >= 3) return texts;
  const auto f = static_cast<std::size_t>(function);
  texts[0] = QString::fromStdString(RussianNumber(l.Deviation[f], 1));
  texts[1] = QString::fromStdString(RussianFixed(l.ExpectedRandomDeviation, 1));
  texts[2] = QString::fromStdString(RussianFixed(l.ExpectedEightBitDeviation, 1));
  return texts;
}
