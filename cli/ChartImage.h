// The quality chart as a PNG, painted as the program paints it.
#pragma once

#include <array>
#include <string>

#include "Quality.h"

namespace cli {

// Paints the chart on a white W x H image and returns its PNG bytes. Needs no
// display: the first call starts Qt on the offscreen platform.
std::string RenderChartPng(int W, int H, const std::array<TBucketCounts, 3>& counts,
                           double ideal);

}  // namespace cli
