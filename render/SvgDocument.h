// An SVG document painted by a QPainter, sized in pixels for every viewer.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <functional>

class QPainter;

// What paint draws over the W x H logical area, as an SVG document W x H
// pixels in size whose text takes the pixels it takes on an image. Throws
// std::runtime_error if the document cannot be made.
QByteArray PaintSvg(QSize size, const QString& title, const QString& description,
                    const std::function<void(QPainter&)>& paint);
