#include "ChartImage.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "Chart.h"
#include "QtCanvas.h"

namespace cli {

namespace {

// Qt's own notes (a missing runtime folder and the like) are not ours to show:
// standard error carries this tool's messages only. Real failures still go.
void QtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

// Painting text needs a GUI application; only --png pays for one, and
// offscreen, so that no display is needed.
std::unique_ptr<QGuiApplication> StartGuiApplication() {
  if (QGuiApplication::instance() != nullptr) return nullptr;
  qInstallMessageHandler(QtMessages);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "hashlab-cli";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

std::string RenderChartPng(int W, int H, const std::array<TBucketCounts, 3>& counts,
                           double ideal) {
  const auto app = StartGuiApplication();
  QImage image(W, H, QImage::Format_RGB32);
  if (image.isNull()) throw std::bad_alloc();
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    TQtCanvas canvas(painter);
    DrawQualityChart(canvas, W, H, counts, ideal);
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) throw std::runtime_error("PNG encoding failed");
  return png.toStdString();
}

}  // namespace cli
