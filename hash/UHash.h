// UHash: the hash table of string keys, its three hash functions, the probe
// step, and the table file. THTable is the slot table of SlotTable.h, which
// holds every rule, mirrored into a view after each change. Plain standard
// C++; text here is always Windows-1251 bytes.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "files/IoError.h"  // EInOutError, which the table's file commands throw
#include "hash/SlotTable.h"

// The view a table mirrors itself into: one text cell given column and row.
// Text is Windows-1251 bytes.
class TCellView {
 public:
  virtual ~TCellView() = default;
  virtual void SetCell(int col, int row, std::string_view text) = 0;
};

// A view that shows nothing. A table no person looks at is a TSlotTable;
// this is for code that is handed a THTable and needs one to hand.
class TNullView : public TCellView {
 public:
  void SetCell(int, int, std::string_view) override {}
};

// The slots, C1, C2, the hash functions, the probe step, IndexOf, Find,
// SameKey, SaveToFile and Image are the slot table's. Each change below is
// the slot table's, then a redraw. A THTable is a TSlotTable, so it passes
// as one wherever slots are only read, and a copy of it as TSlotTable is a
// table of its own; change it only through THTable, or the grid falls behind.
class THTable : public TSlotTable {
 public:
  TCellView& Grid;  // not owned

  // Every slot starts zero-filled (free, empty key and info). Does not draw.
  THTable(TCellView& grid, std::int32_t c1, std::int32_t c2);

  void Clear();
  // Redraws unless the row is outside the table.
  void SetInfo(std::int32_t row, std::string_view text);
  void Display();
  // Draws one row as `slot` shows it, whether or not the table holds it
  // now: the stepper shows a row as it was until its path has been played.
  void DisplaySlot(std::int32_t row, const THSlot& slot);
  // Puts a slot back as it was, every byte of it, and redraws its row; an
  // undo's step. Nothing for a row outside the table.
  void SetSlot(std::int32_t row, const THSlot& slot);

  // Redraws whether or not a slot was found for the record.
  bool Insert(const THRecord& r, TProbeTrace* trace = nullptr);
  // Redraws when the key was there.
  bool Delete(const Str255& key, TProbeTrace* trace = nullptr);

  // Redraws once the whole table was read; throws EInOutError otherwise.
  void LoadFromFile(const std::string& path);
  void SetImage(const std::uint8_t* image);  // TableFileSize bytes; redraws
};

// The grid text of a state byte, or nullptr for a byte that is no state.
const char* StateText(std::uint8_t state);
