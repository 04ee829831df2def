// How full and how clustered the table is, measured and against theory.
#pragma once

#include <optional>

#include "hash/UHash.h"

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

TTableStats TableStats(const TSlotTable& table);

// The classic estimates of the mean number of slots a search examines in a
// large table filled to a, 0 <= a < 1. Each is nullopt where it is infinite
// or undefined: at a = 1 and beyond, for a below 0 and for NaN.
// Linear probing: 1/2 (1 + 1/(1 - a)) when the key is there,
// 1/2 (1 + 1/(1 - a)^2) when it is not (and so for an insert).
std::optional<double> LinearSuccessfulEstimate(double a);
std::optional<double> LinearUnsuccessfulEstimate(double a);
// Uniform hashing, every probe path equally likely:
// (1/a) ln(1/(1 - a)) when the key is there, tending to 1 as a -> 0 and so
// 1 at a = 0; 1/(1 - a) when it is not.
std::optional<double> UniformSuccessfulEstimate(double a);
std::optional<double> UniformUnsuccessfulEstimate(double a);

// Slots examined from slot `home` until slot `target` is reached, counting
// both; TableSize when the probe path never reaches it.
int ProbesToReach(const TSlotTable& table, int home, int target);
