#include "hash/SlotTable.h"

#include <cstring>

#include "hash/HashSteps.h"

void Str255::Assign(std::string_view text) {
  const std::size_t n = text.size() < 255 ? text.size() : 255;
  // memmove: the text may be this string's own characters.
  if (n != 0) std::memmove(Chars, text.data(), n);
  Length = static_cast<std::uint8_t>(n);
}

Str255 Str255::From(std::string_view text) {
  Str255 s{};
  s.Assign(text);
  return s;
}

TSlotTable::TSlotTable() : TSlotTable(LinearC1, LinearC2) {}

TSlotTable::TSlotTable(std::int32_t c1, std::int32_t c2) : Slots{}, C1(c1), C2(c2) {}

void TSlotTable::Clear() {
  for (THSlot& s : Slots) {
    s.State = ssFree;
    s.Key.Length = 0;
    s.Info.Length = 0;
  }
}

bool TSlotTable::SetInfo(std::int32_t row, std::string_view text) {
  if (row < 0 || row >= TableSize) return false;
  Slots[static_cast<std::size_t>(row)].Info.Assign(text);
  return true;
}

// Each function folds its step (HashSteps.h) over the key's bytes.
std::uint8_t TSlotTable::Hash1(const Str255& key) {
  std::uint8_t s = 0;
  for (unsigned i = 1; i <= key.Length; ++i) s = Hash1Step(s, i, key.Chars[i - 1]);
  return static_cast<std::uint8_t>(s % TableSize);
}

std::uint8_t TSlotTable::Hash2(const Str255& key) {
  std::uint8_t s = 0;
  for (unsigned i = 1; i <= key.Length; ++i) s = Hash2Step(s, key.Chars[i - 1]);
  return static_cast<std::uint8_t>(s % TableSize);
}

std::uint8_t TSlotTable::Hash3(const Str255& key) {
  unsigned mx = 0, mn = 255;
  for (unsigned i = 0; i < key.Length; ++i) {
    if (key.Chars[i] > mx) mx = key.Chars[i];
    if (key.Chars[i] < mn) mn = key.Chars[i];
  }
  const unsigned weight = mx * mn;
  std::uint8_t s = 0;
  for (unsigned i = 1; i <= key.Length; ++i) s = Hash3Step(s, i, key.Chars[i - 1], weight);
  return static_cast<std::uint8_t>(s % TableSize);
}

std::int32_t TSlotTable::NextProbe(std::uint8_t h, std::int32_t& i) const {
  // The counter wraps instead of overflowing.
  i = static_cast<std::int32_t>(static_cast<std::uint32_t>(i) + 1u);
  return ProbeSlot(h, i, C1, C2);
}

bool TSlotTable::Insert(const THRecord& r, TProbeTrace* trace) {
  const std::uint8_t h = Hash1(r.Key);
  std::int32_t i = 0;
  std::int32_t s = h;
  if (trace) trace->push_back(s);
  // At most TableSize slots are looked at: the step after the last of them
  // has i a multiple of the table size and comes back to the home slot,
  // which is full and already counted.
  while (Slots[static_cast<std::size_t>(s)].State == ssFull && i < TableSize - 1) {
    s = NextProbe(h, i);
    if (trace) trace->push_back(s);
  }
  THSlot& slot = Slots[static_cast<std::size_t>(s)];
  const bool stored = slot.State != ssFull;
  if (stored) {
    std::memcpy(&slot.Key, &r.Key, sizeof(Str255));
    std::memcpy(&slot.Info, &r.Info, sizeof(Str255));
    slot.State = ssFull;
  }
  return stored;
}

std::int32_t TSlotTable::IndexOf(const Str255& key, TProbeTrace* trace) const {
  const std::uint8_t h = Hash1(key);
  std::int32_t s = h;
  std::int32_t i = 0;
  while (i < TableSize) {
    if (trace) trace->push_back(s);
    const THSlot& slot = Slots[static_cast<std::size_t>(s)];
    if (slot.State == ssFree) return -1;
    if (slot.State == ssFull && SameKey(key, slot.Key)) return s;
    // A deleted slot, and a state byte that is no state (only a loaded file
    // holds one), are walked past; the probe count still ends the search.
    s = NextProbe(h, i);
  }
  return -1;
}

bool TSlotTable::Find(const Str255& key, THRecord& out, TProbeTrace* trace) const {
  const std::int32_t n = IndexOf(key, trace);
  if (n < 0) return false;
  const THSlot& slot = Slots[static_cast<std::size_t>(n)];
  std::memcpy(&out.Key, &slot.Key, sizeof(Str255));
  std::memcpy(&out.Info, &slot.Info, sizeof(Str255));
  return true;
}

bool TSlotTable::Delete(const Str255& key, TProbeTrace* trace) {
  const std::int32_t n = IndexOf(key, trace);
  if (n < 0) return false;
  Slots[static_cast<std::size_t>(n)].State = ssDeleted;
  return true;
}

bool TSlotTable::SameKey(const Str255& a, const Str255& b) {
  return a.Length == b.Length && std::memcmp(a.Chars, b.Chars, a.Length) == 0;
}

std::array<std::uint8_t, TableFileSize> TSlotTable::Image() const {
  std::array<std::uint8_t, TableFileSize> image;
  std::memcpy(image.data(), Slots.data(), TableFileSize);
  return image;
}

void TSlotTable::SetImage(const std::uint8_t* image) { std::memcpy(Slots.data(), image, TableFileSize); }
