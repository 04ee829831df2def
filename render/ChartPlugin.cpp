// The plug-in behind ChartPlugin.h: a thin C shell over ChartRender.h.
#include "render/ChartPlugin.h"

#include <QByteArray>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <new>

#include "render/ChartRender.h"

static_assert(TableSize == 71, "THashlabChart holds 71 counts a series");

namespace {

// Qt's own notes (a missing runtime folder and the like) are not ours to show:
// standard error carries the tool's messages only. Real failures still go.
void QtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

struct TSession {
  std::unique_ptr<QGuiApplication> App;
};

void* Start() {
  try {
    auto session = std::make_unique<TSession>();
    if (QGuiApplication::instance() == nullptr) {
      qInstallMessageHandler(QtMessages);
      // Offscreen, so that no display is needed.
      qputenv("QT_QPA_PLATFORM", "offscreen");
      static int argc = 1;
      static char name[] = "hashlab-cli";
      static char* argv[] = {name, nullptr};
      session->App = std::make_unique<QGuiApplication>(argc, argv);
    }
    return session.release();
  } catch (...) {
    return nullptr;
  }
}

TChartData DataOf(const THashlabChart& chart) {
  TChartData data;
  for (std::size_t f = 0; f < 3; ++f) {
    std::memcpy(data.Counts[f].data(), chart.Counts[f], sizeof chart.Counts[f]);
    data.Expected[f] = chart.Expected[f];
  }
  data.Ideal = chart.Ideal;
  return data;
}

void Tell(char* error, std::size_t size, const char* what) {
  if (error == nullptr || size == 0) return;
  std::snprintf(error, size, "%s", what);
}

int Draw(void* session, const THashlabChart* chart, int format, THashlabPictureSink sink,
         void* context, char* error, std::size_t errorSize) {
  if (session == nullptr || chart == nullptr || sink == nullptr) {
    Tell(error, errorSize, "the painting was not started");
    return HashlabFailed;
  }
  try {
    const TChartData data = DataOf(*chart);
    QByteArray bytes;
    if (format == HashlabPng)
      bytes = RenderChartPng(chart->Width, chart->Height, data);
    else if (format == HashlabSvg)
      bytes = RenderChartSvg(chart->Width, chart->Height, data);
    else {
      Tell(error, errorSize, "unknown picture format");
      return HashlabFailed;
    }
    sink(context, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return HashlabDrawn;
  } catch (const std::bad_alloc&) {
    return HashlabOutOfMemory;
  } catch (const std::exception& e) {
    Tell(error, errorSize, e.what());
    return HashlabFailed;
  } catch (...) {
    Tell(error, errorSize, "unknown failure");
    return HashlabFailed;
  }
}

void Stop(void* session) { delete static_cast<TSession*>(session); }

constexpr THashlabChartPlugin kPlugin{HashlabChartPluginVersion, &Start, &Draw, &Stop};

}  // namespace

extern "C" __attribute__((visibility("default"))) const THashlabChartPlugin* hashlab_chart_plugin() {
  return &kPlugin;
}
