// The chart's pictures painted through Qt on the offscreen platform: the
// image, its PNG and the SVG show the same chart at the size asked for.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <functional>

#include "render/ChartRender.h"

namespace {

// Black and red lie along the bottom edge, green 10 pixels up: far from the
// caption rows at the top and from the ideal line 50 pixels up.
TChartData LowCounts() {
  std::array<TBucketCounts, 3> counts{};
  counts[2].fill(2);
  return MakeChartData(counts);
}

bool Dark(QRgb c) { return qGray(c) < 128; }

bool Near(QRgb a, QColor b) {
  return std::abs(qRed(a) - b.red()) < 40 && std::abs(qGreen(a) - b.green()) < 40 &&
         std::abs(qBlue(a) - b.blue()) < 40;
}

// The ideal level's purple, whole or blended half with white where a vector
// renderer spreads the 1-pixel line over two rows.
bool Purplish(QRgb c) {
  return qGreen(c) + 40 < qRed(c) && std::abs(qRed(c) - qBlue(c)) < 30;
}

bool AnyInRow(const QImage& image, int y, const std::function<bool(QRgb)>& test) {
  for (int x = 0; x < image.width(); ++x)
    if (test(image.pixel(x, y))) return true;
  return false;
}

QImage FromSvg(const QByteArray& svg) {
  QSvgRenderer renderer(svg);
  EXPECT_TRUE(renderer.isValid());
  QImage image(renderer.defaultSize(), QImage::Format_RGB32);
  image.fill(Qt::black);  // the chart must whiten it all itself
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
}

// What every rendering of LowCounts() on a W x H picture shows.
void ExpectTheChart(const QImage& image, int W, int H, const char* what) {
  SCOPED_TRACE(what);
  ASSERT_EQ(image.size(), QSize(W, H));
  EXPECT_TRUE(Near(image.pixel(W / 2, H / 2), Qt::white));
  EXPECT_TRUE(Purplish(image.pixel(W / 2, H - 50)));  // the ideal level
  EXPECT_TRUE(Near(image.pixel(W / 2, H - 53), Qt::white));
  EXPECT_TRUE(Near(image.pixel(W / 2, H - 10), QColor(0, 128, 0)));    // Hash3 at 2 keys
  // Four caption rows of text, 16 pixels apart, with white between them, and
  // a fifth where it stays clear of the ideal level.
  const int rows = H - 50 >= 80 ? 5 : 4;
  for (int row = 0; row < rows; ++row) {
    bool text = false;
    for (int y = 16 * row; y < 16 * row + 13; ++y) text = text || AnyInRow(image, y, Dark);
    EXPECT_TRUE(text) << "row " << row;
    for (int y = 16 * row + 14; y < 16 * row + 16; ++y)
      EXPECT_FALSE(AnyInRow(image, y, Dark)) << "row " << row << " y " << y;
  }
  EXPECT_FALSE(AnyInRow(image, 16 * rows + 2, Dark));
}

const QSize kSizes[] = {{640, 480}, {300, 200}, {1920, 1080}, {200, 120}};

TEST(ChartFont, IsEightPointDejaVuSansWithTheCaptionsLetters) {
  const QFont f = SmallFont();
  EXPECT_EQ(f.pointSize(), 8);
  EXPECT_EQ(QFontInfo(f).family(), QStringLiteral("DejaVu Sans"));
  const QFontMetrics fm(f);
  for (const QChar c : QStringLiteral("функцияхужеидеальнойпунктовСлучайнаяёЁ,"))
    EXPECT_TRUE(fm.inFont(c)) << static_cast<int>(c.unicode());
}

TEST(ChartRender, TheImageHasTheSizeAndTheChart) {
  for (const QSize& s : kSizes) {
    const QImage image = RenderChartImage(s.width(), s.height(), LowCounts());
    ExpectTheChart(image, s.width(), s.height(), "image");
  }
  EXPECT_TRUE(RenderChartImage(0, 100, LowCounts()).isNull());
}

TEST(ChartRender, ADenseScreenGetsMorePixelsForTheSameLayout) {
  const QImage image = RenderChartImage(300, 200, LowCounts(), 2);
  EXPECT_EQ(image.size(), QSize(600, 400));
  EXPECT_EQ(image.deviceIndependentSize(), QSizeF(300, 200));
  EXPECT_TRUE(Near(image.pixel(300, 400 - 20), QColor(0, 128, 0)));
  EXPECT_TRUE(Near(image.pixel(300, 400 - 100), QColor(128, 0, 128)));
}

TEST(ChartRender, ThePngIsTheImage) {
  for (const QSize& s : kSizes) {
    const QByteArray png = RenderChartPng(s.width(), s.height(), LowCounts());
    ASSERT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
    const QImage decoded = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(decoded, RenderChartImage(s.width(), s.height(), LowCounts()));
    ExpectTheChart(decoded, s.width(), s.height(), "png");
  }
}

TEST(ChartRender, TheSvgOpensAtTheSizeAndShowsTheSameChart) {
  for (const QSize& s : kSizes) {
    const QByteArray svg = RenderChartSvg(s.width(), s.height(), LowCounts());
    // In pixels for every viewer, not in millimetres that each reads its own way.
    const QRegularExpression head(QStringLiteral("<svg width=\"(\\d+)\" height=\"(\\d+)\"\\s+"
                                                 "viewBox=\"0 0 (\\d+) (\\d+)\""));
    const auto m = head.match(QString::fromUtf8(svg));
    ASSERT_TRUE(m.hasMatch()) << svg.left(300).toStdString();
    EXPECT_EQ(m.captured(1).toInt(), s.width());
    EXPECT_EQ(m.captured(2).toInt(), s.height());
    EXPECT_EQ(m.captured(3).toInt(), s.width());
    EXPECT_EQ(m.captured(4).toInt(), s.height());
    EXPECT_TRUE(svg.contains("font-family=\"DejaVu Sans\""));
    // 8 points take as many pixels as on an image, not fewer at 72 dots an inch.
    const auto size = QRegularExpression(QStringLiteral("font-size=\"([0-9.]+)\""))
                          .match(QString::fromUtf8(svg));
    ASSERT_TRUE(size.hasMatch());
    EXPECT_NEAR(size.captured(1).toDouble(),
                8.0 * QImage(1, 1, QImage::Format_RGB32).logicalDpiY() / 72, 0.01);

    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.defaultSize(), s);
    ExpectTheChart(FromSvg(svg), s.width(), s.height(), "svg");
  }
}

TEST(ChartRender, TheSameChartGivesTheSameBytes) {
  EXPECT_EQ(RenderChartSvg(640, 480, LowCounts()), RenderChartSvg(640, 480, LowCounts()));
  EXPECT_EQ(RenderChartPng(640, 480, LowCounts()), RenderChartPng(640, 480, LowCounts()));
  auto other = LowCounts();
  other.Counts[0][5] = 30;
  EXPECT_NE(RenderChartSvg(640, 480, other), RenderChartSvg(640, 480, LowCounts()));
}

}  // namespace

int main(int argc, char** argv) {
  // Text needs a GUI application; offscreen, so that no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
