// Filling a table with random records, one THTable::Insert after another:
// the main window's random fill ("Заполнить случайно") and `hashlab-cli fill`
// on a table file. Plain standard C++; keys and infos are Windows-1251 bytes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "hash/UHash.h"
#include "quality/Quality.h"

// The share of the table a fill offers to reach by default, and the full
// slots that share makes: round(0.8 * 71) = 57.
constexpr double DefaultFillLoad = 0.8;
constexpr int DefaultFillFull = 57;
static_assert(DefaultFillFull == static_cast<int>(DefaultFillLoad * TableSize + 0.5));

// How many records a fill may add: the slots that are not full (free,
// deleted, or holding a state byte that is no state), all of which Insert
// may store into.
int FillRoom(const TSlotTable& table);

// The count a fill offers: as many as bring the table to DefaultFillFull
// full slots, at least 1 and at most FillRoom; 0 when there is no room.
int DefaultFillCount(const TSlotTable& table);

// The info of the n-th record of a fill, from 1: "случайная запись n".
std::string RandomFillInfo(int n);

// One record of a fill: its key, the slot it went to and the slots Insert
// examined on the way, from the home slot to that one.
struct TFillInsert {
  Str255 Key;
  int Slot = -1;
  TProbeTrace Trace;
  int Probes() const { return static_cast<int>(Trace.size()); }
};

enum class TFillStatus {
  Done,          // every record asked for was added
  NoRoom,        // the table had no slot that is not full: nothing added
  InsertFailed,  // an insert found no slot on its probe path (possible only
                 // with a step that does not reach every slot): the fill
                 // stopped there, keeping what it had added
};

struct TFillResult {
  TFillStatus Status = TFillStatus::Done;
  std::vector<TFillInsert> Inserted;  // in the order they were added
  long TotalProbes = 0;
  std::optional<double> MeanProbes;  // TotalProbes / Inserted.size(); none when nothing was added
  // The index in Inserted of the longest probe path (the first of equal
  // ones), for the grid to mark; -1 when nothing was added.
  int Longest = -1;
  int LongestProbes() const {
    return Longest < 0 ? 0 : Inserted[static_cast<std::size_t>(Longest)].Probes();
  }
  // With InsertFailed: the key that found no slot and the path it tried.
  Str255 FailedKey{};
  TProbeTrace FailedTrace;
};

// Adds count records with keys from RandomKey(rng), one draw a record (so
// that one seed gives the same keys), and infos RandomFillInfo(1..count),
// each through table.Insert with its trace, exactly as a hand loop of
// Insert would. With no room it adds nothing and says NoRoom, whatever the
// count; otherwise count must be 1..FillRoom(table), or std::out_of_range
// is thrown before anything is added. A THTable redraws after each insert,
// as its Insert does.
TFillResult RandomFill(TSlotTable& table, int count, TRandom& rng);
TFillResult RandomFill(THTable& table, int count, TRandom& rng);
