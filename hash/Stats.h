// How full and how clustered the table is, measured and against theory.
#pragma once

#include <optional>

#include "UHash.h"

struct TTableStats {
  int Full = 0;
  int Deleted = 0;  // also slots whose state byte is no state: searches pass them too
  int Free = 0;
  double LoadFactor = 0;  // Full / 71
  // Slots a successful search examines, averaged over the live records.
  std::optional<double> SuccessfulMeanProbes;
  // 1/2 (1 + 1/(1 - a)) with a the share of slots that are not free.
  std::optional<double> SuccessfulEstimate;
  // Slots examined from each of the 71 home slots up to the first free one.
  double UnsuccessfulMeanProbes = 0;
  // 1/2 (1 + 1/(1 - a)^2), a as above.
  std::optional<double> UnsuccessfulEstimate;
};

TTableStats TableStats(const THTable& table);

// Slots examined from slot `home` until slot `target` is reached, counting
// both; TableSize when the probe path never reaches it.
int ProbesToReach(const THTable& table, int home, int target);
