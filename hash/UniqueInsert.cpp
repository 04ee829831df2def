#include "hash/UniqueInsert.h"

#include <cstring>

TUniqueAdd InsertUnique(std::array<THSlot, TableSize>& slots, std::int32_t c1, std::int32_t c2,
                        const THRecord& record, TProbeTrace* trace) {
  const std::uint8_t h = THTable::Hash1(record.Key);
  int reuse = -1;  // the first deleted slot on the path
  int free = -1;
  for (std::int32_t i = 0; i < TableSize; ++i) {
    const int s = ProbeSlot(h, i, c1, c2);
    if (trace) trace->push_back(s);
    const THSlot& slot = slots[static_cast<std::size_t>(s)];
    if (slot.State == ssFree) {
      free = s;
      break;
    }
    if (slot.State == ssFull) {
      if (THTable::SameKey(slot.Key, record.Key)) return {TUniqueAddResult::Present, s};
    } else if (reuse < 0) {
      // A deleted slot, or a state byte that is no state, as Insert takes it.
      reuse = s;
    }
  }
  const int target = reuse >= 0 ? reuse : free;
  if (target < 0) return {TUniqueAddResult::Full, -1};
  THSlot& slot = slots[static_cast<std::size_t>(target)];
  std::memcpy(&slot.Key, &record.Key, sizeof(Str255));
  std::memcpy(&slot.Info, &record.Info, sizeof(Str255));
  slot.State = ssFull;
  return {TUniqueAddResult::Stored, target};
}
