// A series in ink is drawn in the ground's text colour: black on white as the
// main chart draws Hash1, light on a dark ground, where black would vanish.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "render/Plot.h"
#include "tests/PlotExamples.h"

namespace plot_ink_test {

bool Near(QRgb a, const QColor& b, int tolerance = 40) {
  return std::abs(qRed(a) - b.red()) < tolerance && std::abs(qGreen(a) - b.green()) < tolerance &&
         std::abs(qBlue(a) - b.blue()) < tolerance;
}

TEST(PlotInk, AnInkSeriesTakesTheGroundsTextColour) {
  const QSize size(640, 420);
  for (const TPlotColors& colors : {LightPlotColors(), DarkPlotColors()}) {
    SCOPED_TRACE(colors.Background.name().toStdString());
    for (const bool ink : {false, true}) {
      TPlot plot = TwoLinesAndALevel(7);
      // The first line, flat and thick, in black.
      plot.Series[0] = LineSeries(QStringLiteral("Первая"), Qt::black, {0, 5, 10}, {2.3, 2.3, 2.3});
      plot.Series[0].Width = 4;
      plot.Series[0].Ink = ink;
      const TPlotLayout layout(plot, size);
      const QImage image = RenderPlotImage(plot, size, colors);
      const QPointF at = layout.ToPixel(2.7, 2.3);
      const QRgb pixel = image.pixel(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
      EXPECT_TRUE(Near(pixel, ink ? colors.Text : QColor(Qt::black)))
          << (ink ? "ink " : "black ") << QColor(pixel).name().toStdString();
    }
  }
}

}  // namespace plot_ink_test
