// Plots for the tests of plotting: a small one to reason about, and two
// shaped like the ones the windows draw, mean probes against the load factor
// with the classic estimates, and keys per slot for three functions with the
// ideal level, the 8-bit staircase and its 95% band.
#pragma once

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "render/Plot.h"

// Two lines over 0..10, "Первая" and "Вторая", and a level at `level`.
inline TPlot TwoLinesAndALevel(double level) {
  TPlot plot;
  plot.Title = QStringLiteral("Проба");
  plot.X.Name = QStringLiteral("x");
  plot.Y.Name = QStringLiteral("y");
  plot.Series.push_back(
      LineSeries(QStringLiteral("Первая"), PlotSeriesColor(0), {0, 5, 10}, {1, 3, 2}));
  plot.Series.push_back(
      LineSeries(QStringLiteral("Вторая"), PlotSeriesColor(1), {0, 5, 10}, {4, 6, 5}));
  plot.Series.push_back(LevelSeries(QStringLiteral("Уровень"), PlotSeriesColor(4), level));
  return plot;
}

inline std::vector<double> LoadFactors() {
  std::vector<double> a;
  for (int n = 1; n <= 71; ++n) a.push_back(n / 71.0);
  return a;
}

// Mean probes against α: measured successful and unsuccessful search (noisy
// around linear probing's estimates) and four reference curves, infinite at 1.
inline TPlot ExperimentPlot(TPlotScale scale) {
  TPlot plot;
  plot.Title = QStringLiteral("Среднее число проб, линейный шаг, 1000 опытов");
  plot.X.Name = QStringLiteral("Заполненность α");
  plot.X.Min = 0;
  plot.X.Max = 1;
  plot.Y.Name = QStringLiteral("Пробы");
  plot.Y.Scale = scale;
  if (scale == TPlotScale::Linear) {
    plot.Y.Min = 0;
    plot.Y.ClipAbove = 20;
  }
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<double> fine;
  for (int k = 0; k <= 400; ++k) fine.push_back(k / 400.0);
  const auto curve = [&](double (*f)(double)) {
    std::vector<double> y;
    for (const double a : fine) y.push_back(a >= 1 ? inf : f(a));
    return y;
  };
  const auto add = [&](const QString& name, int color, double (*f)(double), Qt::PenStyle style) {
    TPlotSeries s = LineSeries(name, PlotSeriesColor(color), fine, curve(f));
    s.Style = style;
    s.Width = 1.2;
    plot.Series.push_back(s);
  };
  add(
      QStringLiteral("Линейное, успешный (оценка)"), 0,
      [](double a) { return 0.5 * (1 + 1 / (1 - a)); }, Qt::DashLine);
  add(
      QStringLiteral("Линейное, неуспешный (оценка)"), 1,
      [](double a) { return 0.5 * (1 + 1 / ((1 - a) * (1 - a))); }, Qt::DashLine);
  add(
      QStringLiteral("Равномерное, успешный (оценка)"), 0,
      [](double a) { return a == 0 ? 1.0 : std::log(1 / (1 - a)) / a; }, Qt::DotLine);
  add(
      QStringLiteral("Равномерное, неуспешный (оценка)"), 1, [](double a) { return 1 / (1 - a); },
      Qt::DotLine);
  std::mt19937 gen(7);
  std::normal_distribution<double> noise(0, 0.04);
  std::vector<double> ok, miss;
  for (const double a : LoadFactors()) {
    const double before = a - 1 / 71.0;
    ok.push_back(0.5 * (1 + 1 / (1 - std::min(a, 0.985))) * (1 + noise(gen)));
    miss.push_back(0.5 * (1 + 1 / ((1 - before) * (1 - before))) * (1 + noise(gen)));
  }
  TPlotSeries okSeries =
      LineSeries(QStringLiteral("Успешный поиск (опыт)"), PlotSeriesColor(2), LoadFactors(), ok);
  okSeries.Markers = true;
  TPlotSeries missSeries = LineSeries(QStringLiteral("Вставка = неуспешный поиск (опыт)"),
                                      PlotSeriesColor(3), LoadFactors(), miss);
  missSeries.Markers = true;
  plot.Series.push_back(okSeries);
  plot.Series.push_back(missSeries);
  return plot;
}

// Keys per slot for 710 keys under three functions, with the references.
inline TPlot AnalysisPlot() {
  TPlot plot;
  plot.Title = QStringLiteral("Число ключей по ячейкам, 710 русских слов");
  plot.X.Name = QStringLiteral("Ячейка");
  plot.X.Min = -0.5;
  plot.X.Max = 70.5;
  plot.Y.Name = QStringLiteral("Ключей");
  plot.Y.Min = 0;
  const int n = 710;
  std::vector<double> cells, stair, low, high;
  for (int s = 0; s < 71; ++s) {
    cells.push_back(s);
    const double mean = n * (s < 43 ? 4.0 : 3.0) / 256;
    stair.push_back(mean);
    const double sd = std::sqrt(mean * (1 - mean / n));
    low.push_back(std::max(0.0, std::round(mean - 1.96 * sd)));
    high.push_back(std::round(mean + 1.96 * sd));
  }
  TPlotSeries band =
      BandSeries(QStringLiteral("95% идеальной 8-битной"), PlotSeriesColor(7), cells, low, high);
  band.Stepped = true;
  plot.Series.push_back(band);
  std::mt19937 gen(11);
  const char* names[] = {"Hash1", "Hash2", "Hash3"};
  for (int f = 0; f < 3; ++f) {
    std::poisson_distribution<int> count(f == 2 ? 8 : 10);
    std::vector<double> y;
    for (int s = 0; s < 71; ++s) y.push_back(f == 2 && s == 0 ? 48 : count(gen));
    plot.Series.push_back(LineSeries(QString::fromLatin1(names[f]), PlotSeriesColor(f), cells, y));
  }
  plot.Series.push_back(LevelSeries(QStringLiteral("Идеал: 10 на ячейку"), PlotSeriesColor(4), 10));
  plot.Series.push_back(
      StepSeries(QStringLiteral("Идеальная 8-битная"), PlotSeriesColor(6), cells, stair));
  return plot;
}
