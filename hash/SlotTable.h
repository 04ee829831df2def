// The records, the slots and the table as a value: the 71 slots with their
// probe coefficients and every rule of the table (the hash functions, the
// probe step, insert, search, delete, the file), showing nothing. A copy is a
// table of its own. THTable (UHash.h) is this table mirrored into a grid.
// Plain standard C++; text here is always Windows-1251 bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/IoError.h"  // EInOutError, which the file commands throw
#include "hash/TableSize.h"

// The probe coefficients of the program's table: C1 = 1, C2 = 0 make the
// step linear. The window and the command-line tool both pass these.
constexpr std::int32_t LinearC1 = 1;
constexpr std::int32_t LinearC2 = 0;

// A length-prefixed single-byte string of at most 255 characters, laid out
// byte for byte as it is stored in the table file.
struct Str255 {
  std::uint8_t Length;
  std::uint8_t Chars[255];

  // Stores the first 255 bytes of text. The bytes after the new length keep
  // what they held: saved files carry them, so they are not cleared.
  void Assign(std::string_view text);
  std::string_view View() const {
    return {reinterpret_cast<const char*>(Chars), Length};
  }
  std::string Text() const { return std::string(View()); }

  // A zero-filled string holding the first 255 bytes of text.
  static Str255 From(std::string_view text);
};

struct THRecord {
  Str255 Key;
  Str255 Info;
};

enum TSlotState : std::uint8_t { ssFree = 0, ssFull = 1, ssDeleted = 2 };

struct THSlot {
  Str255 Key;
  Str255 Info;
  std::uint8_t State;  // a TSlotState, or any byte a loaded file held
};

static_assert(sizeof(Str255) == 256 && alignof(Str255) == 1);
static_assert(offsetof(Str255, Chars) == 1);
static_assert(sizeof(THRecord) == 512 && offsetof(THRecord, Info) == 256);
static_assert(sizeof(THSlot) == 513 && offsetof(THSlot, Info) == 256 &&
              offsetof(THSlot, State) == 512);

constexpr std::size_t TableFileSize = sizeof(THSlot) * TableSize;  // 36,423
static_assert(TableFileSize == 36423);

// The slots one operation examined, in order, starting at the home slot.
using TProbeTrace = std::vector<int>;

using THashFunc = std::uint8_t (*)(const Str255&);

// The slot of probe i from home slot h: (h + c1*i + c2*i^2) mod 71. Every
// term is reduced modulo the table size first and the remainder taken
// non-negative, so that no coefficients and no counter can overflow or step
// outside the table; for the values in use the slot is the plain formula's.
// The table's NextProbe and every other prober (the experiments among them)
// take their slots from here.
constexpr std::int32_t ProbeSlot(std::uint8_t h, std::int32_t i, std::int32_t c1, std::int32_t c2) {
  constexpr std::int64_t n = TableSize;
  const std::int64_t ii = i % n;
  std::int64_t r = (h + (c1 % n) * ii + (c2 % n) * (ii * ii % n)) % n;
  if (r < 0) r += n;
  return static_cast<std::int32_t>(r);
}

class TSlotTable {
 public:
  std::array<THSlot, TableSize> Slots;
  std::int32_t C1;
  std::int32_t C2;

  // Every slot starts zero-filled (free, empty key and info); the first
  // gives the program's linear step.
  TSlotTable();
  TSlotTable(std::int32_t c1, std::int32_t c2);

  // Only the state and the length bytes: the old characters stay behind.
  void Clear();
  // The info of any row, whatever its state; false, changing nothing, for a
  // row outside the table.
  bool SetInfo(std::int32_t row, std::string_view text);

  static std::uint8_t Hash1(const Str255& key);
  static std::uint8_t Hash2(const Str255& key);
  static std::uint8_t Hash3(const Str255& key);
  // Advances the probe counter i and gives ProbeSlot(h, i, C1, C2).
  std::int32_t NextProbe(std::uint8_t h, std::int32_t& i) const;

  // With a trace, each operation also records the slots it examined.
  bool Insert(const THRecord& r, TProbeTrace* trace = nullptr);
  std::int32_t IndexOf(const Str255& key, TProbeTrace* trace = nullptr) const;
  bool Find(const Str255& key, THRecord& out, TProbeTrace* trace = nullptr) const;
  bool Delete(const Str255& key, TProbeTrace* trace = nullptr);
  static bool SameKey(const Str255& a, const Str255& b);

  // Both throw EInOutError. A save is SaveFileSafely's:
  // the old file stays as it was unless the new one is complete; a load
  // changes nothing unless the whole table was read.
  void SaveToFile(const std::string& path) const;
  void LoadFromFile(const std::string& path);

  // The raw file image of the slots, and the reverse for a complete image.
  std::array<std::uint8_t, TableFileSize> Image() const;
  void SetImage(const std::uint8_t* image);  // TableFileSize bytes
};
