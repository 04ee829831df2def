// Pictures as the bytes of a file: an SVG document painted by a QPainter,
// sized in pixels for every viewer, and an image as PNG.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <functional>

class QImage;
class QPainter;

// What paint draws over the W x H logical area, as an SVG document W x H
// pixels in size whose text takes the pixels it takes on an image. Throws
// std::runtime_error if the document cannot be made.
QByteArray PaintSvg(QSize size, const QString& title, const QString& description,
                    const std::function<void(QPainter&)>& paint);

// The image as PNG; std::runtime_error if it cannot be encoded.
QByteArray PngBytes(const QImage& image);
