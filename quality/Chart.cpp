#include "Chart.h"

#include <cmath>
#include <cstdio>

const std::array<TChartSeries, 3> ChartSeries{{
    {"Hash1", &THTable::Hash1, clBlack, "1-я функция(черная) хуже идеальной на "},
    {"Hash2", &THTable::Hash2, clRed, "2-я функция(красная) хуже идеальной на "},
    {"Hash3", &THTable::Hash3, clGreen, "3-я функция(зеленая) хуже идеальной на "},
}};

std::string ChartCaption(int k, const std::string& score) {
  return ChartSeries[static_cast<std::size_t>(k)].CaptionHead + score + " пунктов";
}

namespace {

// Whole scores as integers; a fractional ideal level gives one decimal.
std::string ScoreText(double d) {
  if (d == std::floor(d)) return std::to_string(static_cast<long long>(d));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", d);
  return buf;
}

}  // namespace

void DrawQualityChart(TCanvas& canvas, int W, int H,
                      const std::array<TBucketCounts, 3>& counts, double ideal) {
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
    canvas.TextOut(0, 2 * k * S, ChartCaption(k, ScoreText(DeviationFrom(c, ideal))));
  }
}

std::array<TBucketCounts, 3> EvaluateAll(std::int32_t keysPerBucket, TRandom& rng) {
  std::array<TBucketCounts, 3> counts;
  for (std::size_t k = 0; k < 3; ++k)
    counts[k] = Distribution(ChartSeries[k].Func, keysPerBucket, rng);
  return counts;
}
