/*
 * Fills a table with random records through one template shared by both table types. FillRoom
 * counts the slots that are not full, and DefaultFillCount turns that into an offered count. Fill
 * checks the count against that room, then inserts one record at a time with a trace, tallying the
 * probes and the longest path until it is done or an insert fails.
 */
#include "lab/RandomFill.h"

#include <algorithm>
#include <stdexcept>

int FillRoom(const TSlotTable& table) {
  return static_cast<int>(std::count_if(table.Slots.begin(), table.Slots.end(),
                                        [](const THSlot& s) { return s.State != ssFull; }));
}

int DefaultFillCount(const TSlotTable& table) {
  const int room = FillRoom(table);
  // Returning here keeps clamp's bounds ordered, since clamp needs 1 <= room.
  if (room == 0) return 0;
  const int full = static_cast<int>(std::count_if(
      table.Slots.begin(), table.Slots.end(), [](const THSlot& s) { return s.State == ssFull; }));
  // With 60 full slots, 57 - 60 = -3 is raised to 1; with an empty table, 57 is offered.
  return std::clamp(DefaultFillFull - full, 1, room);
}

std::string RandomFillInfo(int n) {
  // "случайная запись " in Windows-1251.
  return "\xF1\xEB\xF3\xF7\xE0\xE9\xED\xE0\xFF \xE7\xE0\xEF\xE8\xF1\xFC " + std::to_string(n);
}

namespace {

// Table's own Insert: the slot table's, or THTable's, which redraws.
template <typename Table>
TFillResult Fill(Table& table, int count, TRandom& rng) {
  TFillResult result;
  const int room = FillRoom(table);
  if (room == 0) {
    result.Status = TFillStatus::NoRoom;
    return result;
  }
  // The range check comes before any insert, so a bad count leaves the table unchanged.
  if (count < 1 || count > room)
    throw std::out_of_range("fill count " + std::to_string(count) + " outside 1.." +
                            std::to_string(room));
  result.Inserted.reserve(static_cast<std::size_t>(count));
  for (int n = 1; n <= count; ++n) {
    const THRecord record{RandomKey(rng), Str255::From(RandomFillInfo(n))};
    TProbeTrace trace;
    if (!table.Insert(record, &trace)) {
      result.Status = TFillStatus::InsertFailed;
      result.FailedKey = record.Key;
      result.FailedTrace = std::move(trace);
      break;
    }
    const int probes = static_cast<int>(trace.size());
    result.TotalProbes += probes;
    // The strict > keeps the first of equal paths, and the -1 test makes the first insert the
    // start.
    if (result.Longest < 0 || probes > result.LongestProbes())
      result.Longest = static_cast<int>(result.Inserted.size());
    result.Inserted.push_back({record.Key, trace.back(), std::move(trace)});
  }
  // A fill whose first insert fails leaves MeanProbes empty rather than dividing by zero.
  if (!result.Inserted.empty())
    result.MeanProbes =
        static_cast<double>(result.TotalProbes) / static_cast<double>(result.Inserted.size());
  return result;
}

}  // namespace

TFillResult RandomFill(TSlotTable& table, int count, TRandom& rng) { return Fill(table, count, rng); }

TFillResult RandomFill(THTable& table, int count, TRandom& rng) { return Fill(table, count, rng); }
