#include "quality/Chart.h"

#include <cmath>
#include <numeric>

#include "quality/Judge.h"
#include "text/RussianWords.h"

// The captions are written as the chart has always had them, with no blank
// before the bracket.
const std::array<TChartSeries, 3> ChartSeries{{
    {"Hash1", &THTable::Hash1, clBlack, "1-я функция(черная) хуже идеальной на "},
    {"Hash2", &THTable::Hash2, clRed, "2-я функция(красная) хуже идеальной на "},
    {"Hash3", &THTable::Hash3, clGreen, "3-я функция(зеленая) хуже идеальной на "},
}};

std::string ChartCaption(int k, const std::string& score) {
  return ChartSeries[static_cast<std::size_t>(k)].CaptionHead + score + " пунктов";
}

std::string RandomScoreText(double expected) {
  return "случайная функция: в среднем " + RussianNumber(expected, 1);
}

std::string EightBitScoreText(double expected) {
  return "идеальная 8-битная: в среднем " + RussianNumber(expected, 1);
}

std::string BandCoverageText(const TBandCoverage& coverage, const char* dash) {
  // A fraction takes the genitive singular: "2,3 ячейки".
  return "в ней " + RussianFixed(100 * coverage.Share, 1) + " % её чисел, вне " + dash +
         " в среднем " + RussianFixed(coverage.SlotsOutside, 1) + " ячейки из " +
         std::to_string(TableSize);
}

namespace {

// For each series, score(keys of the series). Every chart the program draws
// has 710 keys a series, and the sum over the binomials costs a good share
// of painting one: each caller keeps its last answer.
template <double (*Score)(std::int64_t)>
std::array<double, 3> ScoresBySize(const std::array<TBucketCounts, 3>& counts) {
  thread_local std::int64_t lastKeys = -1;
  thread_local double lastExpected = 0;
  std::array<double, 3> expected{};
  for (std::size_t k = 0; k < 3; ++k) {
    const std::int64_t keys = std::accumulate(counts[k].begin(), counts[k].end(), std::int64_t{0});
    if (keys != lastKeys) {
      lastExpected = Score(keys);
      lastKeys = keys;
    }
    expected[k] = lastExpected;
  }
  return expected;
}

double RandomScore(std::int64_t keys) { return ExpectedRandomDeviation(keys); }

// "176,4", or one figure a series when they differ: "176,4 / 17787,6 / 2,0".
std::string Figures(const std::array<double, 3>& v) {
  std::string s = RussianNumber(v[0], 1);
  if (v[1] != v[0] || v[2] != v[0])
    s += " / " + RussianNumber(v[1], 1) + " / " + RussianNumber(v[2], 1);
  return s;
}

}  // namespace

std::array<double, 3> RandomScores(const std::array<TBucketCounts, 3>& counts) {
  return ScoresBySize<RandomScore>(counts);
}

std::array<double, 3> EightBitScores(const std::array<TBucketCounts, 3>& counts) {
  return ScoresBySize<ExpectedEightBitDeviation>(counts);
}

std::string RandomScoreCaption(const std::array<double, 3>& expected) {
  return "Случайная функция в среднем хуже идеальной на " + Figures(expected);
}

std::string EightBitScoreCaption(const std::array<double, 3>& expected) {
  return "Лучшая 8-битная функция в среднем хуже идеальной на " + Figures(expected);
}

void DrawQualityChart(TCanvas& canvas, int W, int H,
                      const std::array<TBucketCounts, 3>& counts, double ideal) {
  DrawQualityChart(canvas, W, H, counts, ideal, RandomScores(counts));
}

void DrawQualityChart(TCanvas& canvas, int W, int H,
                      const std::array<TBucketCounts, 3>& counts, double ideal,
                      const std::array<double, 3>& expected) {
  canvas.SetPenWidth(1);
  canvas.SetPenColor(clWhite);
  canvas.Rectangle(0, 0, W, H);

  const int idealY = H - static_cast<int>(std::lround(PixelsPerKey * ideal));
  canvas.MoveTo(0, idealY);
  canvas.SetPenColor(clPurple);
  canvas.LineTo(W, idealY);

  const int step = W / TableSize;
  const int S = canvas.FontSize();
  canvas.SetPenWidth(3);
  for (int k = 0; k < 3; ++k) {
    const TBucketCounts& c = counts[static_cast<std::size_t>(k)];
    canvas.SetPenColor(ChartSeries[static_cast<std::size_t>(k)].Color);
    // Every bucket is drawn, bucket 0 included, so the line starts there.
    canvas.MoveTo(0, H - PixelsPerKey * c[0]);
    for (int b = 1; b < TableSize; ++b)
      canvas.LineTo(b * step, H - PixelsPerKey * c[static_cast<std::size_t>(b)]);
    // Whole scores as integers; a fractional ideal level gives one decimal.
    canvas.TextOut(0, 2 * k * S, ChartCaption(k, RussianNumber(DeviationFrom(c, ideal), 1)));
  }
  // A row of its own: beside each caption it would not fit a small window.
  canvas.TextOut(0, 6 * S, RandomScoreCaption(expected));
  // The row below only where it stays clear of the ideal level: its white
  // band would hide the line on a chart too short for it.
  if (10 * S <= idealY) canvas.TextOut(0, 8 * S, EightBitScoreCaption(EightBitScores(counts)));
}

int ChartSlotAt(int W, int x) {
  const int step = W / TableSize;
  if (x < 0 || W <= 0) return -1;
  // A chart too narrow for a pixel a slot draws every point at 0.
  if (step == 0) return 0;
  const int slot = (x + step / 2) / step;
  return slot < TableSize ? slot : -1;
}

std::string ChartSlotText(const std::array<TBucketCounts, 3>& counts, int slot, double ideal) {
  std::string s = "Ячейка " + std::to_string(slot) + ":";
  for (std::size_t k = 0; k < 3; ++k)
    s += std::string(k == 0 ? " " : ", ") + ChartSeries[k].Name + " — " +
         std::to_string(counts[k][static_cast<std::size_t>(slot)]);
  return s + " (идеально " + RussianNumber(ideal, 1) + ")";
}

std::array<TBucketCounts, 3> EvaluateAll(std::int32_t keysPerBucket, TRandom& rng) {
  std::array<TBucketCounts, 3> counts;
  for (std::size_t k = 0; k < 3; ++k)
    counts[k] = Distribution(ChartSeries[k].Func, keysPerBucket, rng);
  return counts;
}
