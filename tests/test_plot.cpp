// Plots laid out and painted through Qt on the offscreen platform: data to
// pixels and back, round ticks, the legend, the value under the mouse, and
// the image, PNG, SVG and CSV of one plot.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <cmath>
#include <limits>

#include "render/Plot.h"
#include "tests/Contrast.h"
#include "tests/PlotExamples.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Each of red, green and blue must differ by strictly less than tolerance, and alpha is not
// compared; with tolerance 2, a channel of 254 against 255 passes but 253 does not.
bool Near(QRgb a, const QColor& b, int tolerance = 40) {
  return std::abs(qRed(a) - b.red()) < tolerance && std::abs(qGreen(a) - b.green()) < tolerance &&
         std::abs(qBlue(a) - b.blue()) < tolerance;
}

// The pixel that holds point p.
QRgb PixelAt(const QImage& image, QPointF p) {
  // Flooring picks the pixel whose square holds p, so (12.7, 30.2) reads pixel (12, 30).
  return image.pixel(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
}

// Two lines and a point set over 0..10, with a level: small enough to reason about.
TPlot SmallPlot() {
  // The point set goes in at index 2, so the tests below find the level as series 3 and the point
  // set as series 2; its points (2, 8) and (8, 9) raise the data's top to 9.
  TPlot plot = TwoLinesAndALevel(7);
  plot.Series.insert(plot.Series.begin() + 2,
                     PointSeries(QStringLiteral("Точки"), PlotSeriesColor(2), {2, 8}, {8, 9}));
  return plot;
}

// A middling, a small and a wide size, so that layout is checked where margins take a large and a
// small share of the image.
const QSize kSizes[] = {{640, 420}, {360, 260}, {1280, 720}};

// Whether a step is 1, 2 or 5 times a power of ten.
bool RoundStep(double step) {
  // The 1e-9 keeps log10 of an exact power, such as 1000, from flooring one decade low; 10 is
  // accepted because rounding can push the mantissa up to it. Example: 0.2 gives floor(-0.699) =
  // -1 and mantissa 2, so true; 2.5 gives mantissa 2.5, so false.
  const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
  for (const double m : {1.0, 2.0, 5.0, 10.0})
    if (std::fabs(mantissa - m) < 1e-6) return true;
  return false;
}

struct TMapCase {
  const char* Name;
  TPlotScale XScale, YScale;
  double X0, X1, Y0, Y1;  // fixed ranges
};

// GoogleTest prints a parameter with this on failure, so failures show the case's name.
void PrintTo(const TMapCase& c, std::ostream* os) { *os << c.Name; }

class PlotMapping : public ::testing::TestWithParam<TMapCase> {};

TEST_P(PlotMapping, DataGoesToPixelsAndBack) {
  const TMapCase& c = GetParam();
  TPlot plot = SmallPlot();
  plot.X.Scale = c.XScale;
  plot.Y.Scale = c.YScale;
  plot.X.Min = c.X0;
  plot.X.Max = c.X1;
  plot.Y.Min = c.Y0;
  plot.Y.Max = c.Y1;
  for (const QSize& size : kSizes) {
    const TPlotLayout l(plot, size);
    const QRectF r = l.PlotRect();
    // The plot area must lie wholly inside the image, whatever margins the layout takes.
    ASSERT_TRUE(QRectF(QPointF(0, 0), QSizeF(size)).contains(r)) << size.width();
    // Fixed ranges land exactly on the plot area's edges, with Y rising upwards, so Y0 sits at the
    // bottom.
    EXPECT_NEAR(l.PixelX(c.X0), r.left(), 1e-9);
    EXPECT_NEAR(l.PixelX(c.X1), r.right(), 1e-9);
    EXPECT_NEAR(l.PixelY(c.Y0), r.bottom(), 1e-9);
    EXPECT_NEAR(l.PixelY(c.Y1), r.top(), 1e-9);
    for (int k = 0; k <= 10; ++k) {
      const double t = k / 10.0;
      // t runs evenly in the scale's own space: on LogBoth, 0.01 to 100 at t = 0.5 gives 0.01 ·
      // 10000^0.5 = 1, which must land in the middle of the width.
      const double x =
          c.XScale == TPlotScale::Log ? c.X0 * std::pow(c.X1 / c.X0, t) : c.X0 + (c.X1 - c.X0) * t;
      const double y =
          c.YScale == TPlotScale::Log ? c.Y0 * std::pow(c.Y1 / c.Y0, t) : c.Y0 + (c.Y1 - c.Y0) * t;
      // Equal steps of the scale are equal steps of pixels.
      EXPECT_NEAR(l.PixelX(x), r.left() + t * r.width(), 1e-6);
      EXPECT_NEAR(l.PixelY(y), r.bottom() - t * r.height(), 1e-6);
      // The tolerance grows with the value, so at 10000 the round trip may be 1e-5 off, while near
      // zero it stays 1e-9.
      EXPECT_NEAR(l.DataX(l.PixelX(x)), x, 1e-9 * std::max(1.0, std::fabs(x)));
      EXPECT_NEAR(l.DataY(l.PixelY(y)), y, 1e-9 * std::max(1.0, std::fabs(y)));
    }
  }
}

// Negative keeps both ranges off zero, and the log cases span several decades. The name generator
// makes each case's Name its test name, so a name must stay a valid identifier.
INSTANTIATE_TEST_SUITE_P(
    Scales, PlotMapping,
    ::testing::Values(TMapCase{"Linear", TPlotScale::Linear, TPlotScale::Linear, 0, 10, 0, 10},
                      TMapCase{"Negative", TPlotScale::Linear, TPlotScale::Linear, -3, 7, -20, -5},
                      TMapCase{"LogY", TPlotScale::Linear, TPlotScale::Log, 0, 1, 1, 10000},
                      TMapCase{"LogBoth", TPlotScale::Log, TPlotScale::Log, 0.01, 100, 0.5, 50}),
    [](const auto& info) { return std::string(info.param.Name); });

// On a log axis zero and negative values get NaN pixels, not an extreme coordinate, while 1e-3,
// below all the data, still maps to a finite pixel.
TEST(PlotMapping, ALogAxisMakesNoPixelOfZeroOrLess) {
  TPlot plot = SmallPlot();
  plot.Y.Scale = TPlotScale::Log;
  const TPlotLayout l(plot, {400, 300});
  EXPECT_TRUE(std::isnan(l.PixelY(0)));
  EXPECT_TRUE(std::isnan(l.PixelY(-1)));
  EXPECT_TRUE(std::isfinite(l.PixelY(1e-3)));
}

struct TTickCase {
  double Min, Max;
  TPlotScale Scale;
  int MaxCount;
};

class PlotTicksCover : public ::testing::TestWithParam<TTickCase> {};

TEST_P(PlotTicksCover, RoundNumbersThatSpanTheRange) {
  const TTickCase& c = GetParam();
  // The tick list for the range, the scale and at most MaxCount ticks.
  const std::vector<TPlotTick> ticks = PlotTicks({c.Min, c.Max}, c.Scale, c.MaxCount);
  ASSERT_GE(ticks.size(), 2u);
  EXPECT_LE(static_cast<int>(ticks.size()), c.MaxCount);
  // Slack is relative to the span, so for 1e6 to 1e6 + 3 it is only 3e-9.
  const double slack = 1e-9 * (c.Max - c.Min);
  EXPECT_GE(ticks.front().Value, c.Min - slack);
  EXPECT_LE(ticks.back().Value, c.Max + slack);
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    const TPlotTick& t = ticks[i];
    // The text is the value, written with a decimal comma.
    QString dotted = t.Text;
    // Turning the comma back into a dot must parse to exactly the tick's value, and the text
    // itself may hold no dot.
    dotted.replace(QLatin1Char(','), QLatin1Char('.'));
    EXPECT_FALSE(t.Text.contains(QLatin1Char('.'))) << t.Text.toStdString();
    EXPECT_DOUBLE_EQ(dotted.toDouble(), t.Value) << t.Text.toStdString();
    if (i > 0) {
      EXPECT_GT(t.Value, ticks[i - 1].Value);
    }
  }
  if (c.Scale == TPlotScale::Linear) {
    // The first gap is taken as the step; every tick must then be a whole multiple of it.
    // std::remainder gives a signed result, so a tick a hair below a multiple still counts as near
    // zero.
    const double step = ticks[1].Value - ticks[0].Value;
    EXPECT_TRUE(RoundStep(step)) << step;
    for (const TPlotTick& t : ticks) EXPECT_NEAR(std::remainder(t.Value, step), 0, step * 1e-6);
    // No more than a step left bare at either end.
    EXPECT_LT(ticks.front().Value - c.Min, step + slack);
    EXPECT_LT(c.Max - ticks.back().Value, step + slack);
  } else {
    for (const TPlotTick& t : ticks) {
      // Each log tick is 1, 2 or 5 times a power of ten, and the ends may leave at most a tenfold
      // gap uncovered.
      const double mantissa = t.Value / std::pow(10.0, std::floor(std::log10(t.Value) + 1e-9));
      EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9 ||
                  std::fabs(mantissa - 5) < 1e-9)
          << t.Value;
    }
    // No more than a decade left bare at either end.
    EXPECT_LE(ticks.front().Value / c.Min, 10 + 1e-9);
    EXPECT_LE(c.Max / ticks.back().Value, 10 + 1e-9);
  }
}

// Some cases strain the rules: 0 to 1 with only 2 ticks allowed, 1e6 to 1e6 + 3 far from zero, and
// 1e-3 to 1e9 with 12 decades but only 5 ticks, so decades must be skipped.
INSTANTIATE_TEST_SUITE_P(Ranges, PlotTicksCover,
                         ::testing::Values(TTickCase{0, 1, TPlotScale::Linear, 6},
                                           TTickCase{0, 70, TPlotScale::Linear, 8},
                                           TTickCase{-0.5, 70.5, TPlotScale::Linear, 8},
                                           TTickCase{1, 2521, TPlotScale::Linear, 5},
                                           TTickCase{-7.3, 12.1, TPlotScale::Linear, 10},
                                           TTickCase{0.001, 0.0042, TPlotScale::Linear, 6},
                                           TTickCase{1e6, 1e6 + 3, TPlotScale::Linear, 4},
                                           TTickCase{0, 1, TPlotScale::Linear, 2},
                                           TTickCase{1, 10000, TPlotScale::Log, 8},
                                           TTickCase{0.01, 100, TPlotScale::Log, 12},
                                           TTickCase{1, 30, TPlotScale::Log, 8},
                                           TTickCase{1e-3, 1e9, TPlotScale::Log, 5}));

TEST(PlotTicks, AreWrittenTheRussianWay) {
  // Gathers only the tick texts, so that whole lists can be compared.
  const auto texts = [](const std::vector<TPlotTick>& ticks) {
    QStringList out;
    for (const TPlotTick& t : ticks) out << t.Text;
    return out;
  };
  // Integers come out without a fraction, other values with a decimal comma; a log range from 1 to
  // 20 fills in 2 and 5 between the decades.
  EXPECT_EQ(texts(PlotTicks({0, 1}, TPlotScale::Linear, 6)),
            (QStringList{"0", "0,2", "0,4", "0,6", "0,8", "1"}));
  EXPECT_EQ(texts(PlotTicks({0, 70}, TPlotScale::Linear, 8)),
            (QStringList{"0", "10", "20", "30", "40", "50", "60", "70"}));
  EXPECT_EQ(texts(PlotTicks({0.01, 1000}, TPlotScale::Log, 6)),
            (QStringList{"0,01", "0,1", "1", "10", "100", "1000"}));
  EXPECT_EQ(texts(PlotTicks({1, 20}, TPlotScale::Log, 8)),
            (QStringList{"1", "2", "5", "10", "20"}));
  EXPECT_EQ(texts(PlotTicks({-1, 1}, TPlotScale::Linear, 5)),
            (QStringList{"-1", "-0,5", "0", "0,5", "1"}));
}

TEST(PlotRange, FollowsTheVisibleDataRoundedOutUnlessFixed) {
  TPlot plot = SmallPlot();  // y from 1 to 9, x from 0 to 10
  TPlotLayout l(plot, {640, 420});
  // The Y range is rounded out to ticks around the data's 1 to 9 but grows by less than a step,
  // staying under 12; X from 0 to 10 already falls on ticks.
  EXPECT_LE(l.YRange().Min, 1);
  EXPECT_GE(l.YRange().Max, 9);
  EXPECT_LT(l.YRange().Max, 12);
  // The ends are ticks.
  EXPECT_DOUBLE_EQ(l.YTicks().front().Value, l.YRange().Min);
  EXPECT_DOUBLE_EQ(l.YTicks().back().Value, l.YRange().Max);
  EXPECT_DOUBLE_EQ(l.XRange().Min, 0);
  EXPECT_DOUBLE_EQ(l.XRange().Max, 10);

  // Hidden series do not count.
  plot.Series[2].Visible = false;
  // With the point set and the level hidden, only the two lines count, and their rounded-out top
  // stays under 7.
  plot.Series[3].Visible = false;
  l = TPlotLayout(plot, {640, 420});
  EXPECT_LT(l.YRange().Max, 7);

  // Fixed ends are taken as they are, with no rounding out, and with RoundOut off a fixed X end of
  // 9 also stays 9.
  plot.Y.Min = -2;
  plot.Y.Max = 4.5;
  plot.X.RoundOut = false;
  plot.X.Max = 9;
  l = TPlotLayout(plot, {640, 420});
  EXPECT_DOUBLE_EQ(l.YRange().Min, -2);
  EXPECT_DOUBLE_EQ(l.YRange().Max, 4.5);
  EXPECT_DOUBLE_EQ(l.XRange().Max, 9);
  // A fixed top below the data cuts it off, and says so.
  ASSERT_TRUE(l.ClippedAbove());
  EXPECT_DOUBLE_EQ(*l.ClippedAbove(), 4.5);
}

TEST(PlotRange, TheClipCapsTheTopOnlyWhereTheDataReachIt) {
  TPlot plot = ExperimentPlot(TPlotScale::Linear);  // Y clipped at 20, the curves run to infinity
  TPlotLayout l(plot, {640, 420});
  EXPECT_DOUBLE_EQ(l.YRange().Max, 20);
  ASSERT_TRUE(l.ClippedAbove());
  EXPECT_DOUBLE_EQ(*l.ClippedAbove(), 20);

  // Once only the uniform successful series are visible, their data stay under 10, so a clip at
  // 1000 is never reached and no cut is reported.
  plot.Y.ClipAbove = 1000;  // far above the shown curves once the steep ones are hidden
  for (std::size_t i = 0; i < plot.Series.size(); ++i)
    plot.Series[i].Visible = plot.Series[i].Name.contains(QStringLiteral("Равномерное, успешный"));
  l = TPlotLayout(plot, {640, 420});
  EXPECT_FALSE(l.ClippedAbove());
  EXPECT_LE(l.YRange().Max, 10);

  // On a log scale the same clip at 1000 is reached, becomes the range's top exactly, and is
  // reported.
  plot = ExperimentPlot(TPlotScale::Log);
  plot.Y.ClipAbove = 1000;
  l = TPlotLayout(plot, {640, 420});
  EXPECT_DOUBLE_EQ(l.YRange().Max, 1000);
  EXPECT_TRUE(l.ClippedAbove());
}

TEST(PlotRange, EmptyAndFlatDataStillMakeARange) {
  // A plot with no series still gets nonempty ranges, no legend, no hit and a drawable image.
  TPlot plot;
  TPlotLayout empty(plot, {300, 200});
  EXPECT_LT(empty.XRange().Min, empty.XRange().Max);
  EXPECT_LT(empty.YRange().Min, empty.YRange().Max);
  EXPECT_TRUE(empty.LegendSeries().empty());
  EXPECT_FALSE(empty.HitTest(empty.PlotRect().center()));
  EXPECT_FALSE(RenderPlotImage(plot, {300, 200}).isNull());

  plot.Series.push_back(LineSeries(QStringLiteral("Ровная"), Qt::blue, {3, 3}, {5, 5}));
  // This series has no pair where both X and Y are finite, so only the flat series at (3, 5) sets
  // the range, and the range must be widened around both values, even on a log Y axis.
  plot.Series.push_back(
      LineSeries(QStringLiteral("Пропуски"), Qt::red, {kNaN, 3, kInf}, {kInf, kNaN, 5}));
  plot.Y.Scale = TPlotScale::Log;
  const TPlotLayout flat(plot, {300, 200});
  EXPECT_LT(flat.XRange().Min, 3);
  EXPECT_GT(flat.XRange().Max, 3);
  EXPECT_LT(flat.YRange().Min, 5);
  EXPECT_GT(flat.YRange().Max, 5);
  // Any size, however small, lays out and paints.
  for (const QSize& s : {QSize(1, 1), QSize(40, 30), QSize(120, 80)}) {
    const TPlotLayout tiny(ExperimentPlot(TPlotScale::Linear), s);
    EXPECT_GT(tiny.PlotRect().width(), 0);
    EXPECT_EQ(RenderPlotImage(ExperimentPlot(TPlotScale::Log), s).size(), s);
  }
}

TEST(PlotHit, FindsTheNearestVisiblePointAndIgnoresHiddenSeries) {
  TPlot plot = SmallPlot();
  TPlotLayout l(plot, {640, 420});
  // Just off the second line's middle point.
  std::optional<TPlotHit> hit = l.HitTest(l.ToPixel(5, 6) + QPointF(3, -2));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->Series, 1);
  EXPECT_EQ(hit->Point, 1);
  EXPECT_DOUBLE_EQ(hit->X, 5);
  EXPECT_DOUBLE_EQ(hit->Y, 6);
  EXPECT_EQ(hit->Pixel, l.ToPixel(5, 6));
  // Between two points, the nearer wins.
  hit = l.HitTest(l.ToPixel(5, 4.6), 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->Series, 1);
  hit = l.HitTest(l.ToPixel(5, 3.4), 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->Series, 0);
  // A level is found along its whole length, where the mouse is.
  hit = l.HitTest(l.ToPixel(3.3, 7) + QPointF(0, 2));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->Series, 3);
  EXPECT_DOUBLE_EQ(hit->Y, 7);
  EXPECT_NEAR(hit->X, 3.3, 1e-9);
  // Far from everything, nothing.
  EXPECT_FALSE(l.HitTest(l.ToPixel(2.5, 5.5)));
  EXPECT_FALSE(l.HitTest(QPointF(-100, -100)));

  // With the second line hidden, a mouse right on its point must not find it, and the first line
  // is still found.
  plot.Series[1].Visible = false;
  l = TPlotLayout(plot, {640, 420});
  hit = l.HitTest(l.ToPixel(5, 6), 100);
  EXPECT_FALSE(hit && hit->Series == 1);
  hit = l.HitTest(l.ToPixel(5, 3.4), 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->Series, 0);
}

TEST(PlotHit, AValueAboveTheClipIsFoundAtTheTopWithItsOwnValue) {
  // The value 500 is drawn at the plot's top edge under the clip at 10; the hit is found there but
  // reports the true 500 and the clipped pixel.
  TPlot plot;
  plot.Y.ClipAbove = 10;
  plot.Series.push_back(PointSeries(QStringLiteral("Точки"), Qt::blue, {0, 1, 2}, {5, 500, 8}));
  const TPlotLayout l(plot, {400, 300});
  const QPointF top(l.PixelX(1), l.PlotRect().top());
  const std::optional<TPlotHit> hit = l.HitTest(top + QPointF(0, 3));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->Point, 1);
  EXPECT_DOUBLE_EQ(hit->Y, 500);
  EXPECT_EQ(hit->Pixel, top);
}

TEST(PlotHit, NothingIsFoundUnderTheLegend) {
  const TPlotLayout l(SmallPlot(), {640, 420});
  ASSERT_FALSE(l.LegendRect().isEmpty());
  // The legend shields what lies under it even with a 1000-pixel radius.
  EXPECT_FALSE(l.HitTest(l.LegendRect().center(), 1000));
}

TEST(PlotHover, SaysTheSeriesAndTheValues) {
  const TPlot plot = SmallPlot();
  // A point reads as name, X and Y, a level only as name and its value, and a series index out of
  // range gives empty text.
  EXPECT_EQ(DefaultHoverText(plot, {1, 1, 5, 6, {}}), QStringLiteral("Вторая: 5; 6"));
  EXPECT_EQ(DefaultHoverText(plot, {3, 0, 2.5, 7, {}}), QStringLiteral("Уровень: 7"));
  EXPECT_EQ(DefaultHoverText(plot, {9, 0, 0, 0, {}}), QString());
  // Zero and integers up to 2521 are shown whole; other values keep three significant figures with
  // a comma, so 1.5 becomes 1,50 and 1/71 becomes 0,0141; infinity is shown as a dash.
  const std::pair<double, const char*> figures[] = {
      {0, "0"},        {12, "12"},       {1.0 / 71, "0,0141"}, {1.5, "1,50"},
      {12.34, "12,3"}, {2521.4, "2521"}, {-0.25, "-0,250"},    {kInf, "—"}};
  for (const auto& [v, text] : figures) EXPECT_EQ(PlotValueText(v), QString::fromUtf8(text)) << v;
}

// Whether any pixel of the segment's samples falls inside rect.
bool SegmentEnters(QPointF a, QPointF b, const QRectF& rect) {
  // Samples the segment at 51 evenly spaced points, both ends included.
  for (int k = 0; k <= 50; ++k)
    if (rect.contains(a + (b - a) * (k / 50.0))) return true;
  return false;
}

TEST(PlotLegend, NamesEveryVisibleSeriesAndKeepsOffTheData) {
  for (const TPlot& plot :
       {ExperimentPlot(TPlotScale::Log), ExperimentPlot(TPlotScale::Linear), AnalysisPlot()}) {
    TPlot shown = plot;
    // Hiding series 1 checks that the legend lists exactly the visible series, in their order,
    // inside the plot area.
    shown.Series[1].Visible = false;
    const TPlotLayout l(shown, {640, 420});
    std::vector<int> expected;
    for (std::size_t i = 0; i < shown.Series.size(); ++i)
      if (shown.Series[i].Visible) expected.push_back(static_cast<int>(i));
    EXPECT_EQ(l.LegendSeries(), expected) << plot.Title.toStdString();
    ASSERT_FALSE(l.LegendRect().isEmpty());
    EXPECT_TRUE(l.PlotRect().contains(l.LegendRect()));
    for (const int i : expected) {
      const TPlotSeries& s = shown.Series[static_cast<std::size_t>(i)];
      for (std::size_t k = 0; k + 1 < s.X.size(); ++k) {
        const QPointF a = l.ToPixel(s.X[k], s.Y[k]), b = l.ToPixel(s.X[k + 1], s.Y[k + 1]);
        // Segments with a non-finite pixel Y, such as values at or below zero on a log axis, are
        // not drawn as lines and are skipped.
        if (std::isfinite(a.y()) && std::isfinite(b.y())) {
          ASSERT_FALSE(SegmentEnters(a, b, l.LegendRect())) << s.Name.toStdString() << " " << k;
        }
      }
    }
    // The picture's text holds the visible names, and not the hidden one.
    const QString svg = QString::fromUtf8(RenderPlotSvg(shown, {640, 420}));
    for (const int i : expected)
      EXPECT_TRUE(svg.contains(shown.Series[static_cast<std::size_t>(i)].Name.toHtmlEscaped()));
    EXPECT_FALSE(svg.contains(shown.Series[1].Name.toHtmlEscaped()));
  }
}

TEST(PlotLegend, GoesBelowWhenTheDataLeaveNoRoomInside) {
  TPlot plot;
  // Levels close enough that no box of eleven names fits between them.
  for (int y = 0; y <= 20; y += 2)
    plot.Series.push_back(
        LevelSeries(QStringLiteral("Уровень %1").arg(y), PlotSeriesColor(y / 2), y));
  const TPlotLayout l(plot, {640, 420});
  // The legend goes under the plot area and stays within the 640 by 420 image.
  EXPECT_TRUE(l.LegendBelow());
  EXPECT_GE(l.LegendRect().top(), l.PlotRect().bottom());
  EXPECT_LE(l.LegendRect().bottom(), 420);
  EXPECT_GE(l.LegendRect().left(), 0);
  EXPECT_LE(l.LegendRect().right(), 640);
  EXPECT_EQ(l.LegendSeries().size(), 11u);
  // Too small for a legend below: over the data where it covers least.
  const TPlotLayout low(plot, {240, 260});
  EXPECT_FALSE(low.LegendBelow());
  EXPECT_EQ(low.LegendSeries().size(), 11u);
  // Too small for any: none.
  const TPlotLayout tiny(plot, {120, 90});
  EXPECT_TRUE(tiny.LegendSeries().empty());
  EXPECT_TRUE(tiny.LegendRect().isEmpty());
}

TEST(PlotPicture, TheImageHasTheSizeAndThePlot) {
  const TPlot plot = SmallPlot();
  for (const QSize& s : kSizes) {
    const QImage image = RenderPlotImage(plot, s);
    ASSERT_EQ(image.size(), s);
    const TPlotLayout l(plot, s);
    // The ground in the corner, the first line's colour on its middle point.
    EXPECT_TRUE(Near(image.pixel(1, s.height() - 2), Qt::white, 2));
    const QPointF mid = l.ToPixel(5, 3);
    EXPECT_TRUE(Near(PixelAt(image, mid), PlotSeriesColor(0))) << s.width();
  }
  // A zero width gives a null image and empty SVG bytes rather than a picture.
  EXPECT_TRUE(RenderPlotImage(plot, {0, 100}).isNull());
  EXPECT_TRUE(RenderPlotSvg(plot, {0, 100}).isEmpty());

  // A dense screen gets more pixels for the same layout.
  const QImage dense = RenderPlotImage(plot, {400, 300}, LightPlotColors(), 2);
  EXPECT_EQ(dense.size(), QSize(800, 600));
  EXPECT_EQ(dense.deviceIndependentSize(), QSizeF(400, 300));
  const QPointF mid = TPlotLayout(plot, {400, 300}).ToPixel(5, 3) * 2;
  EXPECT_TRUE(Near(PixelAt(dense, mid), PlotSeriesColor(0)));
}

TEST(PlotPicture, StepsChangeHalfwayAndTheBandIsFilled) {
  const TPlot plot = AnalysisPlot();
  TPlot only = plot;
  for (TPlotSeries& s : only.Series)
    s.Visible = s.Kind == TSeriesKind::Steps || s.Kind == TSeriesKind::Band;
  only.Y.Max = 30;
  const QImage image = RenderPlotImage(only, {640, 420});
  const TPlotLayout l(only, {640, 420});
  const QColor stair = PlotSeriesColor(6);
  // high = 11.09375 and low = 8.3203125; at x 42.3 the stair is at the high value and at 42.7 at
  // the low one, so it changes between them, around 42.5.
  const double high = 710 * 4.0 / 256, low = 710 * 3.0 / 256;
  const auto at = [&](double x, double y) { return PixelAt(image, l.ToPixel(x, y)); };
  EXPECT_TRUE(Near(at(42.3, high), stair));
  EXPECT_FALSE(Near(at(42.3, low), stair));
  EXPECT_TRUE(Near(at(42.7, low), stair));
  EXPECT_FALSE(Near(at(42.7, high), stair));
  // Inside the band tinted, above it the ground.
  EXPECT_FALSE(Near(at(23, 15.3), Qt::white, 8));
  EXPECT_TRUE(Near(at(23, 15.3), Qt::white, 90));
  EXPECT_TRUE(Near(at(23, 23.7), Qt::white, 2));
}

TEST(PlotPicture, ThePngIsTheImage) {
  for (const TPlot& plot : {SmallPlot(), AnalysisPlot()}) {
    for (const TPlotColors& colors : {LightPlotColors(), DarkPlotColors()}) {
      const QByteArray png = RenderPlotPng(plot, {500, 320}, colors);
      // The bytes must begin with the standard 8-byte PNG signature.
      ASSERT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
      const QImage decoded = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
      // Decoded to RGB32, the PNG must match the image pixel for pixel, in both colour schemes.
      EXPECT_EQ(decoded, RenderPlotImage(plot, {500, 320}, colors));
    }
  }
}

TEST(PlotPicture, TheSvgOpensAtTheSizeAndShowsThePlot) {
  const TPlot plot = SmallPlot();
  for (const QSize& s : kSizes) {
    const QByteArray svg = RenderPlotSvg(plot, s);
    // The root element must declare a width and height equal to the viewBox, so the SVG opens at
    // the plot's size.
    const QRegularExpression head(
        QStringLiteral("<svg width=\"(\\d+)\" height=\"(\\d+)\"\\s+"
                       "viewBox=\"0 0 (\\d+) (\\d+)\""));
    const auto m = head.match(QString::fromUtf8(svg));
    ASSERT_TRUE(m.hasMatch()) << svg.left(300).toStdString();
    EXPECT_EQ(m.captured(1).toInt(), s.width());
    EXPECT_EQ(m.captured(2).toInt(), s.height());
    EXPECT_EQ(m.captured(3).toInt(), s.width());
    EXPECT_EQ(m.captured(4).toInt(), s.height());
    EXPECT_TRUE(svg.contains("<title>Проба</title>"));
    // Drawing the SVG onto black must still show the white ground and the first line's colour at
    // (5, 3).
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.defaultSize(), s);
    QImage drawn(s, QImage::Format_RGB32);
    drawn.fill(Qt::black);  // the plot must paint its ground itself
    QPainter painter(&drawn);
    renderer.render(&painter);
    painter.end();
    const TPlotLayout l(plot, s);
    EXPECT_TRUE(Near(drawn.pixel(1, s.height() - 2), Qt::white, 2));
    EXPECT_TRUE(Near(PixelAt(drawn, l.ToPixel(5, 3)), PlotSeriesColor(0)));
  }
  // Two renderings of the same plot must give identical bytes.
  EXPECT_EQ(RenderPlotSvg(plot, {640, 420}), RenderPlotSvg(plot, {640, 420}));
}

TEST(PlotCsv, HoldsEverySeriesByX) {
  TPlot plot;
  plot.X.Name = QStringLiteral("Ячейка");
  plot.Series.push_back(LineSeries(QStringLiteral("Hash1"), Qt::black, {0, 1, 2}, {3, 4.25, kInf}));
  plot.Series.push_back(
      LineSeries(QStringLiteral("Доля; «в кавычках» \"x\""), Qt::red, {1, 3}, {0.5, 1.0 / 3}));
  plot.Series.push_back(BandSeries(QStringLiteral("95%"), Qt::gray, {0, 2}, {1, 2}, {5, 6}));
  plot.Series.push_back(LevelSeries(QStringLiteral("Идеал"), Qt::blue, 10));
  TPlotSeries hidden = PointSeries(QStringLiteral("Скрытая"), Qt::green, {7}, {7});
  hidden.Visible = false;
  plot.Series.push_back(hidden);
  // The header takes the X name, then each series; a name holding ; or quotes is quoted, with
  // inner quotes doubled, and a band becomes a lower and an upper column. Rows are the sorted
  // union of all X values. A missing or infinite value leaves an empty cell, a fractional value
  // gets six decimals with a comma, and the level fills every row.
  const QByteArray expected =
      "Ячейка;Hash1;\"Доля; «в кавычках» \"\"x\"\"\";95%, нижняя граница;95%, верхняя граница;"
      "Идеал;Скрытая\n"
      "0;3;;1;5;10;\n"
      "1;4,250000;0,500000;;;10;\n"
      "2;;;2;6;10;\n"
      "3;;0,333333;;;10;\n"
      "7;;;;;10;7\n";
  EXPECT_EQ(PlotCsv(plot).toStdString(), expected.toStdString());
  // Passing true drops hidden series, both their column and rows with X values only they had.
  const QByteArray visible = PlotCsv(plot, true);
  EXPECT_FALSE(visible.contains("Скрытая"));
  EXPECT_FALSE(visible.contains("\n7;"));
  // A plot with no series still gets a header, with "x" as the X column's name.
  EXPECT_EQ(PlotCsv(TPlot{}), QByteArray("x\n"));
}

TEST(PlotColours, ReadOnTheLightAndTheDarkGround) {
  const TPlotColors light = LightPlotColors(), dark = DarkPlotColors();
  // Text must reach a contrast of 7 on both grounds and the frame 3, while the grid must stay
  // between 1.1 and 2, visible but faint.
  EXPECT_GE(Contrast(light.Background, dark.Background), 10);
  for (const TPlotColors& c : {light, dark}) {
    EXPECT_GE(Contrast(c.Text, c.Background), 7);
    EXPECT_GE(Contrast(c.Frame, c.Background), 3);
    EXPECT_GE(Contrast(c.Grid, c.Background), 1.1);
    EXPECT_LT(Contrast(c.Grid, c.Background), 2);  // a grid stays in the background
  }
  // Every series colour must reach 3 on both grounds and 2.9 on a dark grey.
  for (int i = 0; i < PlotSeriesColorCount; ++i) {
    EXPECT_GE(Contrast(PlotSeriesColor(i), light.Background), 3) << i;
    EXPECT_GE(Contrast(PlotSeriesColor(i), dark.Background), 3) << i;
    EXPECT_GE(Contrast(PlotSeriesColor(i), QColor(0x2a, 0x2a, 0x2a)), 2.9) << i;
  }
  // The colour index wraps both ways: Count gives colour 0, and -1 gives the last colour.
  EXPECT_EQ(PlotSeriesColor(PlotSeriesColorCount), PlotSeriesColor(0));
  EXPECT_EQ(PlotSeriesColor(-1), PlotSeriesColor(PlotSeriesColorCount - 1));
}

// The strongest contrast against the ground of any pixel in rect.
double StrongestInk(const QImage& image, const QRect& rect, const QColor& ground) {
  // Starts at 1, so a rectangle holding only the ground yields the lowest value, which the
  // thresholds below rise above.
  double best = 1;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      best = std::max(best, Contrast(QColor(image.pixel(x, y)), ground));
  return best;
}

TEST(PlotColours, TheDarkPictureDiffersInGroundButKeepsItsContrast) {
  const TPlot plot = AnalysisPlot();
  const QSize size(640, 420);
  const TPlotLayout l(plot, size);
  const QImage light = RenderPlotImage(plot, size, LightPlotColors());
  const QImage dark = RenderPlotImage(plot, size, DarkPlotColors());
  // Near the bottom-left corner each image shows its own scheme's background.
  const QPoint corner(2, size.height() - 2);
  EXPECT_TRUE(Near(light.pixel(corner), LightPlotColors().Background, 2));
  EXPECT_TRUE(Near(dark.pixel(corner), DarkPlotColors().Background, 2));
  // The Y numbers and the title read in either.
  const QRect numbers(0, static_cast<int>(l.PlotRect().top()),
                      static_cast<int>(l.PlotRect().left()) - 6,
                      static_cast<int>(l.PlotRect().height()));
  const QRect title(0, 0, size.width(), 20);
  for (const auto& [image, colors] :
       {std::pair{light, LightPlotColors()}, std::pair{dark, DarkPlotColors()}}) {
    EXPECT_GE(StrongestInk(image, numbers, colors.Background), 7);
    EXPECT_GE(StrongestInk(image, title, colors.Background), 7);
    // Each function's line in its own colour.
    for (int f = 0; f < 3; ++f) {
      const TPlotSeries& s = plot.Series[static_cast<std::size_t>(f + 1)];
      EXPECT_TRUE(Near(PixelAt(image, l.ToPixel(s.X[30], s.Y[30])), s.Color, 60)) << f;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Text needs a GUI application; offscreen, so that no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
