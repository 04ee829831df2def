/*
 * Paints the quality chart through a TQtCanvas with the small font, either onto a white RGB32
 * image or into an SVG. RenderChartImage multiplies the pixel size by the device ratio while
 * PaintChart still lays out at W x H. PNG output encodes that image, and SVG output repeats the
 * same painting inside PaintSvg with a translated title and description.
 */
#include "render/ChartRender.h"

#include <new>
#include <stdexcept>

#include "quality/Chart.h"
#include "render/PictureBytes.h"
#include "render/QtCanvas.h"
#include "text/Lang.h"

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
  // A null image after a valid size means the allocation failed. It is thrown as bad_alloc, which
  // the plug-in reports as HashlabOutOfMemory.
  if (image.isNull()) throw std::bad_alloc();
  image.setDevicePixelRatio(devicePixelRatio);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintChart(painter, W, H, data);
  return image;
}

QByteArray RenderChartPng(int W, int H, const TChartData& data) {
  return PngBytes(RenderChartImage(W, H, data));
}

QByteArray RenderChartSvg(int W, int H, const TChartData& data) {
  return PaintSvg(QSize(W, H), QString::fromUtf8(Tr("ChartRender", "Оценка качества")),
                  QString::fromUtf8(Tr("ChartRender", "Число ключей в каждой из 71 ячейки для трёх хеш-функций")),
                  [&](QPainter& painter) { PaintChart(painter, W, H, data); });
}
