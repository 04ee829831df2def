/*
 * Each change is handed to TSlotTable first and then mirrored into Grid, either by a full redraw
 * (Display) or by one row (DisplaySlot). A row is written as three cells: column 0 the key, column
 * 1 the info, column 2 the state's word.
 */
#include "hash/UHash.h"

namespace {

// The grid words of the states, with their lengths, so that a redraw
// measures no strings.
constexpr std::string_view kStateWords[] = {"free", "full", "deleted"};

// Guards every index into kStateWords, which has a word only for bytes 0 to ssDeleted.
bool IsState(std::uint8_t state) { return state <= ssDeleted; }

}  // namespace

const char* StateText(std::uint8_t state) {
  // The words are string literals, so data() is null-terminated.
  return IsState(state) ? kStateWords[state].data() : nullptr;
}

THTable::THTable(TCellView& grid, std::int32_t c1, std::int32_t c2)
    : TSlotTable(c1, c2), Grid(grid) {}

void THTable::Clear() {
  TSlotTable::Clear();
  Display();
}

void THTable::SetInfo(std::int32_t row, std::string_view text) {
  // The whole table is redrawn only when the slot table reports the row was set.
  if (TSlotTable::SetInfo(row, text)) Display();
}

void THTable::Display() {
  for (int row = 0; row < TableSize; ++row) DisplaySlot(row, Slots[static_cast<std::size_t>(row)]);
}

void THTable::DisplaySlot(std::int32_t row, const THSlot& s) {
  if (row < 0 || row >= TableSize) return;
  Grid.SetCell(0, row, s.Key.View());
  Grid.SetCell(1, row, s.Info.View());
  // A state byte that is no state leaves the cell's old text.
  if (IsState(s.State)) Grid.SetCell(2, row, kStateWords[s.State]);
}

void THTable::SetSlot(std::int32_t row, const THSlot& slot) {
  if (row < 0 || row >= TableSize) return;
  Slots[static_cast<std::size_t>(row)] = slot;
  DisplaySlot(row, slot);
}

bool THTable::Insert(const THRecord& r, TProbeTrace* trace) {
  const bool stored = TSlotTable::Insert(r, trace);
  Display();
  return stored;
}

bool THTable::Delete(const Str255& key, TProbeTrace* trace) {
  // A missing key leaves every slot unchanged, so nothing is redrawn.
  if (!TSlotTable::Delete(key, trace)) return false;
  Display();
  return true;
}

void THTable::LoadFromFile(const std::string& path) {
  TSlotTable::LoadFromFile(path);
  Display();
}

void THTable::SetImage(const std::uint8_t* image) {
  TSlotTable::SetImage(image);
  Display();
}
