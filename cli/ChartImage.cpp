#include "cli/ChartImage.h"

#include <QByteArray>
#include <QGuiApplication>
#include <cstdio>

namespace cli {

namespace {

// Qt's own notes (a missing runtime folder and the like) are not ours to show:
// standard error carries this tool's messages only. Real failures still go.
void QtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

// Painting text needs a GUI application; only a picture pays for one, and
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

TChartPictures::TChartPictures() : app_(StartGuiApplication()) {}

TChartPictures::~TChartPictures() = default;

std::string TChartPictures::Png(int W, int H, const TChartData& data) const {
  return RenderChartPng(W, H, data).toStdString();
}

std::string TChartPictures::Svg(int W, int H, const TChartData& data) const {
  return RenderChartSvg(W, H, data).toStdString();
}

}  // namespace cli
