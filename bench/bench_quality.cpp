// Distribution for each hash function beside the floor of drawing the same
// random numbers alone, and one whole evaluation with its painting.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <array>

#include "quality/Chart.h"
#include "quality/Quality.h"
#include "render/QtCanvas.h"

namespace {

void BM_Distribution(benchmark::State& state) {
  const THashFunc f = ChartSeries[static_cast<std::size_t>(state.range(0))].Func;
  const auto n = static_cast<std::int32_t>(state.range(1));
  TRandom rng(1);
  for (auto _ : state) benchmark::DoNotOptimize(Distribution(f, n, rng));
  state.SetItemsProcessed(state.iterations() * TableSize * n);
  state.SetLabel(ChartSeries[static_cast<std::size_t>(state.range(0))].Name);
}
BENCHMARK(BM_Distribution)
    ->ArgsProduct({{0, 1, 2}, {10, 10000}})
    ->ArgNames({"func", "n"})
    ->Unit(benchmark::kMicrosecond);

// The same distributions, the same number of draws, no key and no hash.
void BM_DrawsFloor(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  TRandom rng(1);
  for (auto _ : state) {
    std::uniform_int_distribution<int> length(MinKeyLength, MaxKeyLength);
    std::uniform_int_distribution<int> code(MinKeyCode, MaxKeyCode);
    unsigned sum = 0;
    for (std::int64_t k = 0, total = std::int64_t{TableSize} * n; k < total; ++k) {
      const int l = length(rng);
      for (int i = 0; i < l; ++i) sum += static_cast<unsigned>(code(rng));
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * TableSize * n);
}
BENCHMARK(BM_DrawsFloor)->ArgName("n")->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The chart on a white image of its size, as the window paints it.
void PaintChart(QImage& image, const std::array<TBucketCounts, 3>& counts) {
  image.fill(Qt::white);
  QPainter painter(&image);
  TQtCanvas canvas(painter);
  DrawQualityChart(canvas, image.width(), image.height(), counts);
  painter.end();
  benchmark::DoNotOptimize(image.constBits());
}

// What the program does for one "Оценка качества": fresh keys for each
// function, then the chart on a white image of the area's size.
void BM_EvaluateAndPaint(benchmark::State& state) {
  const int W = static_cast<int>(state.range(0));
  const int H = static_cast<int>(state.range(1));
  TRandom rng(1);
  QImage image(W, H, QImage::Format_RGB32);
  for (auto _ : state) {
    const auto counts = EvaluateAll(IdealKeysPerBucket, rng);
    PaintChart(image, counts);
  }
}
BENCHMARK(BM_EvaluateAndPaint)
    ->ArgNames({"W", "H"})
    ->Args({640, 480})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMicrosecond);

// The painting alone, for the share of the whole evaluation it takes.
void BM_PaintOnly(benchmark::State& state) {
  const int W = static_cast<int>(state.range(0));
  const int H = static_cast<int>(state.range(1));
  TRandom rng(1);
  const auto counts = EvaluateAll(IdealKeysPerBucket, rng);
  QImage image(W, H, QImage::Format_RGB32);
  for (auto _ : state) PaintChart(image, counts);
}
BENCHMARK(BM_PaintOnly)
    ->ArgNames({"W", "H"})
    ->Args({640, 480})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Text needs a GUI application; offscreen, so that no display is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
