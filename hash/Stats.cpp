/*
 * Measures the table as its searches see it: it counts slots by state, averages the probes from
 * each live record's home slot to its slot, and averages the probes of a miss from each of the 71
 * home slots. Both walks step with the table's own NextProbe. The theory's figures are then set
 * beside these, with Full + Deleted as the load.
 */
#include "hash/Stats.h"

// The home slot counts as 1. For example, with the linear step, home 7 and target 9 visit 7, 8 and
// 9, which gives 3.
int ProbesToReach(const TSlotTable& table, int home, int target) {
  std::int32_t i = 0;
  std::int32_t s = home;
  int examined = 1;
  // The cap keeps a path that never reaches target from looping.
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
    // A miss stops only at a free slot, so deleted and unknown-state slots are walked past.
    while (table.Slots[static_cast<std::size_t>(s)].State != ssFree && examined < TableSize) {
      s = table.NextProbe(static_cast<std::uint8_t>(h), i);
      ++examined;
    }
    unsuccessful += examined;
  }
  st.UnsuccessfulMeanProbes = static_cast<double>(unsuccessful) / TableSize;

  // With no free slot the share is 1 and the limits are nullopt.
  st.Passed = TableSize - st.Free;
  st.LoadWithDeleted = static_cast<double>(st.Passed) / TableSize;
  if (st.Full > 0) st.SuccessfulExact = LinearProbingSuccessful(TableSize, st.Passed);
  st.UnsuccessfulExact = LinearProbingUnsuccessful(TableSize, st.Passed);
  st.SuccessfulEstimate = LinearSuccessfulEstimate(st.LoadWithDeleted);
  st.UnsuccessfulEstimate = LinearUnsuccessfulEstimate(st.LoadWithDeleted);
  return st;
}
