// The plug-in behind ChartPlugin.h: a thin C shell over ChartRender.h.
#include "render/ChartPlugin.h"

#include <QByteArray>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <new>

#include "lab/Experiment.h"
#include "render/ChartRender.h"
#include "render/ExperimentPlot.h"
#include "render/TablePlot.h"

// DataOf copies a whole row of 71 int32 counts into each series, so the build fails if TableSize
// ever differs from that row length.
static_assert(TableSize == 71, "THashlabChart holds 71 counts a series");

namespace {

// Qt's own notes (a missing runtime folder and the like) are not ours to show:
// standard error carries the tool's messages only. Real failures still go.
void QtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  // Only critical and fatal messages reach standard error. Debug, info and warning messages are
  // dropped.
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

struct TSession {
  std::unique_ptr<QGuiApplication> App;
};

void* Start() {
  try {
    auto session = std::make_unique<TSession>();
    // An application that already exists is reused and not owned. The session then holds no App,
    // and Stop leaves that application alive.
    if (QGuiApplication::instance() == nullptr) {
      // The handler and the platform variable are set before the application is constructed,
      // because the platform is chosen at construction.
      qInstallMessageHandler(QtMessages);
      // Offscreen, so that no display is needed.
      qputenv("QT_QPA_PLATFORM", "offscreen");
      // These are static because QGuiApplication keeps references to argc and argv for as long as
      // it lives.
      static int argc = 1;
      static char name[] = "hashlab-cli";
      static char* argv[] = {name, nullptr};
      session->App = std::make_unique<QGuiApplication>(argc, argv);
    }
    return session.release();
  } catch (...) {
    // A failed start returns null, and every Draw call then reports "the painting was not
    // started".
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
  // A null or zero-sized buffer gets no message. Otherwise snprintf cuts the text to size and
  // always ends it with a zero byte.
  if (error == nullptr || size == 0) return;
  std::snprintf(error, size, "%s", what);
}

// Paints the picture `paint` gives and hands its bytes on; no exception
// leaves the plug-in.
template <typename Paint>
int Deliver(void* session, int format, THashlabPictureSink sink, void* context, char* error,
            std::size_t errorSize, Paint paint) {
  if (session == nullptr || sink == nullptr) {
    Tell(error, errorSize, "the painting was not started");
    return HashlabFailed;
  }
  if (format != HashlabPng && format != HashlabSvg) {
    Tell(error, errorSize, "unknown picture format");
    return HashlabFailed;
  }
  try {
    // The paint function gets true for PNG and false for SVG. The sink gets the whole byte array
    // in one call.
    const QByteArray bytes = paint(format == HashlabPng);
    sink(context, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return HashlabDrawn;
  } catch (const std::bad_alloc&) {
    // Out of memory gets its own status, and no sentence is written into error.
    return HashlabOutOfMemory;
  } catch (const std::exception& e) {
    Tell(error, errorSize, e.what());
    return HashlabFailed;
  } catch (...) {
    Tell(error, errorSize, "unknown failure");
    return HashlabFailed;
  }
}

int Draw(void* session, const THashlabChart* chart, int format, THashlabPictureSink sink,
         void* context, char* error, std::size_t errorSize) {
  // A null chart is turned into a null session, so Deliver fails before the lambda could
  // dereference it.
  if (chart == nullptr) session = nullptr;
  return Deliver(session, format, sink, context, error, errorSize, [&](bool png) {
    const TChartData data = DataOf(*chart);
    return png ? RenderChartPng(chart->Width, chart->Height, data)
               : RenderChartSvg(chart->Width, chart->Height, data);
  });
}

int DrawExperiment(void* session, const TExperimentResult* result, std::size_t resultSize,
                   int home, int scale, int width, int height, int format,
                   THashlabPictureSink sink, void* context, char* error, std::size_t errorSize) {
  if (result == nullptr) session = nullptr;
  // The sizes must match exactly, because the structure is read as it is laid out in the tool's
  // build.
  if (resultSize != sizeof(TExperimentResult)) {
    Tell(error, errorSize, "the experiment's result is of another build");
    return HashlabFailed;
  }
  return Deliver(session, format, sink, context, error, errorSize, [&](bool png) {
    // The same result with this plug-in's own function, which its words name.
    TExperimentResult own = *result;
    // The plug-in replaces Home with its own Hash1…Hash3 by number, since the tool's function
    // addresses mean nothing here. 0 or any number outside 1..3 gives nullptr.
    const THashFunc homes[] = {nullptr, THTable::Hash1, THTable::Hash2, THTable::Hash3};
    own.Setup.Home = home >= 1 && home <= 3 ? homes[home] : nullptr;
    const TPlot plot =
        ExperimentPlot(&own, scale == HashlabClippedScale ? TProbeScale::Clipped : TProbeScale::Log);
    return png ? RenderPlotPng(plot, QSize(width, height)) : RenderPlotSvg(plot, QSize(width, height));
  });
}

int DrawTableExperiment(void* session, const TTableExperiment* experiment, std::size_t experimentSize,
                        int kind, int scale, int width, int height, int format, THashlabPictureSink sink,
                        void* context, char* error, std::size_t errorSize) {
  if (experiment == nullptr) session = nullptr;
  if (experimentSize != sizeof(TTableExperiment)) {
    Tell(error, errorSize, "the experiment's result is of another build");
    return HashlabFailed;
  }
  // The kind must lie between Probes and Rehash, the enumeration's ends, before it is cast.
  if (kind < static_cast<int>(TTablePlotKind::Probes) || kind > static_cast<int>(TTablePlotKind::Rehash)) {
    Tell(error, errorSize, "unknown kind of plot");
    return HashlabFailed;
  }
  return Deliver(session, format, sink, context, error, errorSize, [&](bool png) {
    const TPlot plot =
        TableExperimentPlot(*experiment, static_cast<TTablePlotKind>(kind),
                            scale == HashlabClippedScale ? TProbeScale::Clipped : TProbeScale::Log);
    return png ? RenderPlotPng(plot, QSize(width, height)) : RenderPlotSvg(plot, QSize(width, height));
  });
}

// Deleting the session destroys the application that Start created, if any. A null session is a
// no-op.
void Stop(void* session) { delete static_cast<TSession*>(session); }

constexpr THashlabChartPlugin kPlugin{HashlabChartPluginVersion, &Start, &Draw, &DrawExperiment,
                                     &DrawTableExperiment, &Stop};

}  // namespace

// C linkage and default visibility keep the entry point's name exactly HASHLAB_CHART_PLUGIN_SYMBOL
// for the tool's lookup.
extern "C" __attribute__((visibility("default"))) const THashlabChartPlugin* hashlab_chart_plugin() {
  return &kPlugin;
}
