// The textbook insert, beside the table's own: the key is looked for first,
// so that it is never stored twice. THTable::Insert stores into the first
// slot of the path that is not full, a deleted one at once, even when the
// key lives further on; files may hold a key twice because of it, and that
// stays the table's behaviour. This one walks the path as a search does,
// past full and deleted slots, to the first free slot or through all 71:
//   - the key in a full slot: nothing is stored;
//   - otherwise the record goes into the first deleted slot of the path, or
//     the free slot that ended the walk.
// A free function over the slots, so that any holder of 71 slots can call
// it: the table, or anything else that keeps them.
#pragma once

#include <array>

#include "hash/UHash.h"

enum class TUniqueAddResult {
  Stored,   // the record is in Slot
  Present,  // the key is already in Slot; nothing stored
  Full,     // no free or deleted slot on the path; nothing stored
};

struct TUniqueAdd {
  TUniqueAddResult Result = TUniqueAddResult::Full;
  int Slot = -1;  // where the record went, or where the key is; -1 when full
};

// Probes from Hash1 of the key with ProbeSlot(h, i, c1, c2), as the table
// does. With a trace, the slots looked at in order, 71 at most (the first
// deleted slot is looked at on the way, not again when the record goes
// there). Draws nothing: the caller redraws.
TUniqueAdd InsertUnique(std::array<THSlot, TableSize>& slots, std::int32_t c1, std::int32_t c2,
                        const THRecord& record, TProbeTrace* trace = nullptr);
