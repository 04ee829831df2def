// The painting plug-in of hashlab-cli: the quality chart and the experiments'
// plot as PNG or SVG bytes, painted by render/ as the program paints them,
// behind a C interface of plain data (for the plot, the tool's result object,
// which the plug-in of the same build shares). The tool loads it the first time a picture is asked for, so that its
// other commands never load QtGui, QtSvg, fontconfig or FreeType, nor QtCore
// and the ICU it brings.
#pragma once

#include <cstddef>
#include <cstdint>

struct TExperimentResult;  // lab/Experiment.h
struct TTableExperiment;   // lab/TableExperiment.h

extern "C" {

// The symbol the tool looks up, and the version of what it gives; a plug-in
// of another version is refused.
#define HASHLAB_CHART_PLUGIN_SYMBOL "hashlab_chart_plugin"
constexpr unsigned HashlabChartPluginVersion = 3;

enum THashlabPictureFormat : int { HashlabPng = 1, HashlabSvg = 2 };

// What a chart shows: TChartData (render/ChartData.h) laid out flat.
struct THashlabChart {
  int Width;
  int Height;
  std::int32_t Counts[3][71];
  double Ideal;
  double Expected[3];
};

// Receives the picture's bytes, in one piece.
typedef void (*THashlabPictureSink)(void* context, const char* bytes, std::size_t size);

enum THashlabDrawStatus : int { HashlabDrawn = 0, HashlabOutOfMemory = 1, HashlabFailed = 2 };

// The probes axis of the experiments' plot (TProbeScale in render/ExperimentPlot.h).
enum THashlabProbeScale : int { HashlabLogScale = 0, HashlabClippedScale = 1 };

struct THashlabChartPlugin {
  unsigned Version;  // HashlabChartPluginVersion
  // What painting text needs (a GUI application on the offscreen platform),
  // for as long as pictures are made; Stop ends it.
  void* (*Start)(void);
  // One picture; on HashlabFailed, error holds a sentence (UTF-8, ended by
  // a zero byte, at most errorSize bytes in all).
  int (*Draw)(void* session, const THashlabChart* chart, int format, THashlabPictureSink sink,
              void* context, char* error, std::size_t errorSize);
  // The experiments' plot of a result at width x height, as the window
  // draws it. The result is the tool's own, of the same build (resultSize:
  // its sizeof, checked); home is the number of its hash function, 1..3, or
  // 0 for another, since the plug-in's functions lie at other addresses than
  // the tool's.
  int (*DrawExperiment)(void* session, const TExperimentResult* result, std::size_t resultSize,
                        int home, int scale, int width, int height, int format,
                        THashlabPictureSink sink, void* context, char* error, std::size_t errorSize);
  // A plot of an experiment on the other tables, kind a TTablePlotKind
  // (render/TablePlot.h); the experiment the tool's own, as above.
  int (*DrawTableExperiment)(void* session, const TTableExperiment* experiment, std::size_t experimentSize,
                             int kind, int scale, int width, int height, int format,
                             THashlabPictureSink sink, void* context, char* error, std::size_t errorSize);
  void (*Stop)(void* session);
};

typedef const THashlabChartPlugin* (*THashlabChartPluginEntry)(void);

}  // extern "C"
