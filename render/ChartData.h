// What one quality chart shows, in plain C++: the program paints it, and the
// command-line tool hands it to its painting plug-in (ChartPlugin.h).
#pragma once

#include <array>

#include "quality/Chart.h"
#include "quality/Quality.h"

struct TChartData {
  std::array<TBucketCounts, 3> Counts{};
  double Ideal = IdealKeysPerBucket;
  // The mean score of an ideal random function for each series.
  std::array<double, 3> Expected{};
};

// The chart of these counts, with Expected worked out from them.
inline TChartData MakeChartData(const std::array<TBucketCounts, 3>& counts,
                                double ideal = IdealKeysPerBucket) {
  return {counts, ideal, RandomScores(counts)};
}
