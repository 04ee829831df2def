// The quality chart as PNG or SVG bytes, painted as the program paints it.
#pragma once

#include <memory>
#include <string>

#include "render/ChartRender.h"

class QGuiApplication;

namespace cli {

// Holds what painting text needs, a GUI application, while pictures are
// made. Needs no display: Qt runs on the offscreen platform.
class TChartPictures {
 public:
  TChartPictures();
  TChartPictures(const TChartPictures&) = delete;
  TChartPictures& operator=(const TChartPictures&) = delete;
  ~TChartPictures();

  std::string Png(int W, int H, const TChartData& data) const;
  std::string Svg(int W, int H, const TChartData& data) const;

 private:
  std::unique_ptr<QGuiApplication> app_;
};

}  // namespace cli
