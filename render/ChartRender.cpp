#include "ChartRender.h"

#include <QBuffer>
#include <QSvgGenerator>
#include <new>
#include <stdexcept>

#include "Chart.h"
#include "QtCanvas.h"

namespace {

// Sets attribute `name` of the document's <svg> element to `value`.
void SetSvgAttribute(QByteArray& svg, const QByteArray& name, const QByteArray& value) {
  const qsizetype open = svg.indexOf("<svg");
  if (open < 0) return;
  const qsizetype close = svg.indexOf('>', open);
  const QByteArray key = name + "=\"";
  for (qsizetype at = svg.indexOf(key, open); at >= 0 && at < close; at = svg.indexOf(key, at + 1)) {
    const char before = svg.at(at - 1);
    if (before != ' ' && before != '\n' && before != '\t') continue;  // stroke-width and the like
    const qsizetype from = at + key.size();
    const qsizetype to = svg.indexOf('"', from);
    if (to < 0 || to > close) return;
    svg.replace(from, to - from, value);
    return;
  }
}

}  // namespace

TChartData MakeChartData(const std::array<TBucketCounts, 3>& counts, double ideal) {
  return {counts, ideal, RandomScores(counts)};
}

QFont SmallFont() {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setStyleHint(QFont::SansSerif);
  f.setPointSize(8);
  return f;
}

void PaintChart(QPainter& painter, int W, int H, const TChartData& data) {
  painter.setFont(SmallFont());
  TQtCanvas canvas(painter);
  DrawQualityChart(canvas, W, H, data.Counts, data.Ideal, data.Expected);
}

QImage RenderChartImage(int W, int H, const TChartData& data, qreal devicePixelRatio) {
  if (W <= 0 || H <= 0) return QImage();
  QImage image(QSize(W, H) * devicePixelRatio, QImage::Format_RGB32);
  if (image.isNull()) throw std::bad_alloc();
  image.setDevicePixelRatio(devicePixelRatio);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintChart(painter, W, H, data);
  return image;
}

QByteArray RenderChartPng(int W, int H, const TChartData& data) {
  const QImage image = RenderChartImage(W, H, data);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) throw std::runtime_error("PNG encoding failed");
  return png;
}

QByteArray RenderChartSvg(int W, int H, const TChartData& data) {
  QByteArray svg;
  QBuffer buffer(&svg);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(QSize(W, H));
  generator.setViewBox(QRect(0, 0, W, H));
  // An image's own resolution, so that the 8-point captions take the same
  // pixels as on the PNG.
  generator.setResolution(QImage(1, 1, QImage::Format_RGB32).logicalDpiY());
  generator.setTitle(QStringLiteral("Оценка качества"));
  generator.setDescription(
      QStringLiteral("Число ключей в каждой из 71 ячейки для трёх хеш-функций"));
  {
    QPainter painter;
    if (!painter.begin(&generator)) throw std::runtime_error("SVG generation failed");
    PaintChart(painter, W, H, data);
  }
  // The generator gives the size in millimetres, which viewers turn back into
  // pixels at differing resolutions; a size in pixels is the size the chart has.
  SetSvgAttribute(svg, "width", QByteArray::number(W));
  SetSvgAttribute(svg, "height", QByteArray::number(H));
  return svg;
}
