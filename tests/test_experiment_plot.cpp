// The experiments' plot as a student reads it: the measured means, the
// exact 71-slot theory, the limits named as such, the late means few trials
// reached faded apart; and its pictures, the SVG cut at the top as the PNG.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

#include "render/ExperimentPlot.h"
#include "render/PlotGeometry.h"

namespace {

// A run of 100 trials whose every insert took 2 probes, of which 90 got past
// the 60th insert: the means after it are those of few trials.
TExperimentResult LateFailures() {
  TExperimentSums sums;
  sums.Trials = 100;
  for (std::size_t k = 0; k < 71; ++k) {
    const std::int64_t reached = k < 60 ? 100 : 90;
    sums.Reached[k] = reached;
    sums.InsertSum[k] = 2 * reached;
    sums.InsertSquares[k] = 4 * reached;
    sums.SuccessfulSum[k] = 2 * static_cast<std::int64_t>(k + 1) * reached;
    sums.SuccessfulSquares[k] = 4 * static_cast<std::int64_t>((k + 1) * (k + 1)) * reached;
  }
  TExperimentSetup setup;
  setup.Step = TStepRule::Quadratic;
  setup.Trials = 100;
  return Summarize(setup, sums, false);
}

TEST(ExperimentPlot, LateMeansOfFewTrialsAreFadedDotsOfTheirOwn) {
  const TExperimentResult r = LateFailures();
  const TPlot plot = ExperimentPlot(&r, TProbeScale::Log);
  ASSERT_EQ(plot.Series.size(), static_cast<std::size_t>(ExperimentSeriesCount));
  for (const auto& [line, few] : {std::pair{esSuccessful, esFewSuccessful},
                                 std::pair{esUnsuccessful, esFewUnsuccessful}}) {
    const TPlotSeries& l = plot.Series[static_cast<std::size_t>(line)];
    const TPlotSeries& f = plot.Series[static_cast<std::size_t>(few)];
    for (std::size_t k = 0; k < 71; ++k) {
      EXPECT_EQ(std::isfinite(l.Y[k]), k < 60) << k;
      EXPECT_EQ(std::isfinite(f.Y[k]), k >= 60) << k;
      EXPECT_EQ(std::isfinite(l.Y[k]) ? l.Y[k] : f.Y[k], 2) << k;
    }
    EXPECT_EQ(f.Kind, TSeriesKind::Points);
    EXPECT_TRUE(f.Visible);
    EXPECT_LT(f.Color.alpha(), l.Color.alpha());
  }
  // A quadratic run: its estimate shows.
  EXPECT_TRUE(plot.Series[esQuadraticUnsuccessful].Visible);
  // One legend entry a pair, the faded dots' too.
  const TPlotLayout layout(plot, QSize(900, 640));
  EXPECT_EQ(layout.LegendSeries(),
            (std::vector<int>{esSuccessful, esLinearSuccessful, esUniformSuccessful,
                              esLinearLimitSuccessful, esUniformLimitSuccessful,
                              esQuadraticSuccessful, esEightBitSuccessful, esFewSuccessful}));
  // The hover text says how many trials a faded mean covers.
  const QString hover = ExperimentHoverText(&r, {esFewUnsuccessful, 65, 0, 2, {}});
  EXPECT_TRUE(hover.startsWith(QStringLiteral("Неуспешный поиск: вставка n = 66, α = 65/71 = 0,915\n"
                                              "опыт: 2,00 ± 0 (дошли 90 из 100 испытаний)\n")))
      << hover.toStdString();
  EXPECT_TRUE(hover.contains(QStringLiteral("оценка для квадратичного (вторичное скучивание): ")));
}

TEST(ExperimentPlot, WithoutARunItShowsTheTheoryAlone) {
  const TPlot plot = ExperimentPlot(nullptr, TProbeScale::Log);
  EXPECT_EQ(plot.Title, QStringLiteral("Теория таблицы из 71 ячейки: опыта ещё не было"));
  for (const int s : {esSuccessful, esUnsuccessful, esFewSuccessful, esEightBitSuccessful,
                      esQuadraticSuccessful})
    EXPECT_FALSE(plot.Series[static_cast<std::size_t>(s)].Visible) << s;
  for (const int s : LinearTheorySeries) EXPECT_TRUE(plot.Series[static_cast<std::size_t>(s)].Visible);
  for (const int s : UniformTheorySeries) EXPECT_TRUE(plot.Series[static_cast<std::size_t>(s)].Visible);
  // The limits are named as what they are, faint and dashed.
  const TPlotSeries& limit = plot.Series[esLinearLimitUnsuccessful];
  EXPECT_TRUE(limit.Name.startsWith(QStringLiteral("предел бесконечной таблицы")));
  EXPECT_EQ(limit.Style, Qt::DashLine);
  EXPECT_LT(limit.Color.alpha(), 255);
  EXPECT_EQ(plot.Series[esLinearUnsuccessful].Style, Qt::SolidLine);
  EXPECT_EQ(plot.Y.ClipAbove, ExperimentLogClipAbove);
}

TEST(ExperimentPlot, EveryLineIsCutToThePlotItself) {
  // The limits run to infinity; what is drawn of them stays in the plot, so
  // that a picture without a clip of its own (an SVG) shows the same.
  for (const TProbeScale scale : {TProbeScale::Log, TProbeScale::Clipped}) {
    const TPlotLayout layout(ExperimentPlot(nullptr, scale), QSize(640, 480));
    const QRectF inside = layout.PlotRect().adjusted(-0.01, -0.01, 0.01, 0.01);
    for (int s = 0; s < ExperimentSeriesCount; ++s) {
      const QPainterPath path = SeriesPath(layout, s);
      if (!path.isEmpty()) {
        EXPECT_TRUE(inside.contains(path.boundingRect())) << s;
      }
    }
  }
}

TEST(PlotPicture, TheSvgIsCutAtTheTopAsThePngIs) {
  // One thick red line from the bottom to far above a linear axis cut at 20.
  TPlot plot;
  plot.Y.Min = 0;
  plot.Y.ClipAbove = 20;
  plot.Series.push_back(LineSeries({}, QColor(255, 0, 0), {0, 1, 2}, {0, 10, 60000}));
  plot.Series.back().Width = 4;
  const QSize size(400, 300);
  const TPlotLayout layout(plot, size);
  const int top = static_cast<int>(layout.PlotRect().top());
  ASSERT_GT(top, 20);

  QSvgRenderer svg(RenderPlotSvg(plot, size));
  ASSERT_TRUE(svg.isValid());
  QImage fromSvg(size, QImage::Format_RGB32);
  fromSvg.fill(Qt::white);
  {
    QPainter p(&fromSvg);
    svg.render(&p);
  }
  const QImage png = RenderPlotImage(plot, size);
  const auto redRows = [&](const QImage& image, int from, int to) {
    int red = 0;
    for (int y = from; y < to; ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb c = image.pixel(x, y);
        red += qRed(c) > 200 && qGreen(c) < 90 && qBlue(c) < 90;
      }
    return red;
  };
  // Above the top edge and its clip mark, nothing red in either; inside, the line in both.
  EXPECT_EQ(redRows(png, 0, top - 8), 0);
  EXPECT_EQ(redRows(fromSvg, 0, top - 8), 0);
  EXPECT_GT(redRows(png, top + 2, size.height()), 50);
  EXPECT_GT(redRows(fromSvg, top + 2, size.height()), 50);
}

}  // namespace
