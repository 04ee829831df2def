// How full and how clustered the table is, measured and against theory.
#pragma once

#include <optional>

#include "hash/Theory.h"  // the figures set beside the measurements
#include "hash/UHash.h"

// A search walks past deleted slots as past full ones, so the theory of a
// table with deleted slots is that of a table holding Full + Deleted keys
// (Passed) and no deleted slot: its load is LoadWithDeleted, not
// LoadFactor. The successful figures are those of that table's keys; the
// live records are a part of them.
struct TTableStats {
  int Full = 0;
  int Deleted = 0;  // also slots whose state byte is no state: searches pass them too
  int Free = 0;
  double LoadFactor = 0;  // Full / 71
  int Passed = 0;               // Full + Deleted: the slots a search walks past
  double LoadWithDeleted = 0;   // Passed / 71, the load the theory takes
  // Slots a successful search examines, averaged over the live records.
  std::optional<double> SuccessfulMeanProbes;
  // Exact for linear probing in 71 slots holding Passed keys (Theory.h);
  // none without a record.
  std::optional<double> SuccessfulExact;
  // The limit for a table without end, 1/2 (1 + 1/(1 - a)), a =
  // LoadWithDeleted.
  std::optional<double> SuccessfulEstimate;
  // Slots examined from each of the 71 home slots up to the first free one.
  double UnsuccessfulMeanProbes = 0;
  // Exact as above; none without a free slot, where every search gives up
  // after 71.
  std::optional<double> UnsuccessfulExact;
  // The limit, 1/2 (1 + 1/(1 - a)^2), a as above.
  std::optional<double> UnsuccessfulEstimate;
};

TTableStats TableStats(const TSlotTable& table);

// Slots examined from slot `home` until slot `target` is reached, counting
// both; TableSize when the probe path never reaches it.
int ProbesToReach(const TSlotTable& table, int home, int target);
