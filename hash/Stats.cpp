#include "hash/Stats.h"

#include <cmath>

namespace {

bool InDomain(double a) { return a >= 0 && a < 1; }  // false for NaN too

}  // namespace

std::optional<double> LinearSuccessfulEstimate(double a) {
  if (!InDomain(a)) return std::nullopt;
  return 0.5 * (1 + 1 / (1 - a));
}

std::optional<double> LinearUnsuccessfulEstimate(double a) {
  if (!InDomain(a)) return std::nullopt;
  return 0.5 * (1 + 1 / ((1 - a) * (1 - a)));
}

std::optional<double> UniformSuccessfulEstimate(double a) {
  if (!InDomain(a)) return std::nullopt;
  if (a == 0) return 1.0;
  // -log1p(-a) is ln(1/(1 - a)) without the loss of digits near a = 0.
  return -std::log1p(-a) / a;
}

std::optional<double> UniformUnsuccessfulEstimate(double a) {
  if (!InDomain(a)) return std::nullopt;
  return 1 / (1 - a);
}

int ProbesToReach(const TSlotTable& table, int home, int target) {
  std::int32_t i = 0;
  std::int32_t s = home;
  int examined = 1;
  while (s != target && examined < TableSize) {
    s = table.NextProbe(static_cast<std::uint8_t>(home), i);
    ++examined;
  }
  return s == target ? examined : TableSize;
}

TTableStats TableStats(const TSlotTable& table) {
  TTableStats st;
  long successful = 0;
  for (int n = 0; n < TableSize; ++n) {
    const THSlot& slot = table.Slots[static_cast<std::size_t>(n)];
    if (slot.State == ssFree) {
      ++st.Free;
    } else if (slot.State == ssFull) {
      ++st.Full;
      successful += ProbesToReach(table, TSlotTable::Hash1(slot.Key), n);
    } else {
      ++st.Deleted;
    }
  }
  st.LoadFactor = static_cast<double>(st.Full) / TableSize;
  if (st.Full > 0) st.SuccessfulMeanProbes = static_cast<double>(successful) / st.Full;

  // An unsuccessful search from each home slot walks to the first free slot,
  // as IndexOf does, and gives up after 71 slots.
  long unsuccessful = 0;
  for (int h = 0; h < TableSize; ++h) {
    std::int32_t i = 0;
    std::int32_t s = h;
    int examined = 1;
    while (table.Slots[static_cast<std::size_t>(s)].State != ssFree && examined < TableSize) {
      s = table.NextProbe(static_cast<std::uint8_t>(h), i);
      ++examined;
    }
    unsuccessful += examined;
  }
  st.UnsuccessfulMeanProbes = static_cast<double>(unsuccessful) / TableSize;

  // With no free slot the share is 1 and both are nullopt.
  const double a = static_cast<double>(TableSize - st.Free) / TableSize;
  st.SuccessfulEstimate = LinearSuccessfulEstimate(a);
  st.UnsuccessfulEstimate = LinearUnsuccessfulEstimate(a);
  return st;
}
