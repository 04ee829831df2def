// The quality chart and the experiments' plot as PNG or SVG bytes, painted
// as the program paints them, by the painting plug-in (render/ChartPlugin.h),
// loaded the first time a picture is asked for: every other command runs
// without Qt.
#pragma once

#include <stdexcept>
#include <string>

#include "render/ChartData.h"

struct THashlabChartPlugin;
struct TExperimentResult;
struct TTableExperiment;

namespace cli {

// The plug-in cannot be loaded, or a picture cannot be painted: what() is a
// sentence for people. The command ends with status 3.
class TChartError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Holds what painting needs, a GUI application on the offscreen platform,
// while pictures are made. Needs no display. Throws TChartError when the
// plug-in cannot be loaded; Png and Svg throw TChartError, or
// std::bad_alloc for a picture too large for memory.
class TChartPictures {
 public:
  TChartPictures();
  TChartPictures(const TChartPictures&) = delete;
  TChartPictures& operator=(const TChartPictures&) = delete;
  ~TChartPictures();

  std::string Png(int W, int H, const TChartData& data) const;
  std::string Svg(int W, int H, const TChartData& data) const;

  // The experiments' plot of r, its probes axis by powers of ten or, with
  // clipped, linear and cut (TProbeScale in render/ExperimentPlot.h).
  std::string ExperimentPng(const TExperimentResult& r, bool clipped, int W, int H) const;
  std::string ExperimentSvg(const TExperimentResult& r, bool clipped, int W, int H) const;
  // A plot of an experiment on the other tables; kind a TTablePlotKind
  // (render/TablePlot.h).
  std::string TableExperimentPicture(bool png, const TTableExperiment& e, int kind, bool clipped, int W,
                                     int H) const;

 private:
  std::string Draw(int format, int W, int H, const TChartData& data) const;
  std::string DrawExperiment(int format, const TExperimentResult& r, bool clipped, int W,
                             int H) const;

  const THashlabChartPlugin& plugin_;
  void* session_;
};

// Where the plug-in is looked for: beside the executable, at the place the
// install rules give it relative to the programs' folder; empty when the
// executable's folder cannot be told.
std::string ChartPluginPath();

}  // namespace cli
