/*
 * Turns a painting function into SVG bytes sized in plain pixels, and an image into PNG bytes.
 * PaintSvg writes into an in-memory buffer, then passes the result through InPixels to rewrite the
 * root element's size.
 */
#include "render/PictureBytes.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <stdexcept>

namespace {

// The document's size in pixels, not the millimetres the generator writes,
// which viewers turn back into pixels at differing resolutions.
QByteArray InPixels(QByteArray svg, QSize size) {
  // Only the first "<svg" tag is touched. Without it, or without its closing '>', the bytes come
  // back unchanged.
  const qsizetype open = svg.indexOf("<svg");
  const qsizetype close = open < 0 ? -1 : svg.indexOf('>', open);
  if (close < 0) return svg;
  QString head = QString::fromUtf8(svg.mid(open, close - open));
  // The leading whitespace keeps a name that merely ends in "width", such as "stroke-width", from
  // matching. For a 640 x 480 picture, width="..mm" becomes width="640".
  static const QRegularExpression width(QStringLiteral("(\\s)width=\"[^\"]*\""));
  static const QRegularExpression height(QStringLiteral("(\\s)height=\"[^\"]*\""));
  head.replace(width, QStringLiteral("\\1width=\"%1\"").arg(size.width()));
  head.replace(height, QStringLiteral("\\1height=\"%1\"").arg(size.height()));
  return svg.replace(open, close - open, head.toUtf8());
}

}  // namespace

QByteArray PaintSvg(QSize size, const QString& title, const QString& description,
                    const std::function<void(QPainter&)>& paint) {
  QByteArray svg;
  QBuffer buffer(&svg);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(size);
  generator.setViewBox(QRect(QPoint(0, 0), size));
  // An image's own resolution, so that points take the pixels they take there.
  generator.setResolution(QImage(1, 1, QImage::Format_RGB32).logicalDpiY());
  generator.setTitle(title);
  generator.setDescription(description);
  {
    QPainter painter;
    if (!painter.begin(&generator)) throw std::runtime_error("SVG generation failed");
    paint(painter);
  }
  return InPixels(svg, size);
}

QByteArray PngBytes(const QImage& image) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  // The PNG encoder writes into the in-memory buffer; a failed save is turned into the same
  // exception type PaintSvg throws.
  if (!image.save(&buffer, "PNG")) throw std::runtime_error("PNG encoding failed");
  return png;
}
