/*
 * Folds the three per-byte hash steps over a key: HashSteps keeps every running sum for display,
 * while HashSums keeps only the final sums of a salted key.
 */
#include "hash/HashSteps.h"

#include "hash/TableSize.h"

#include <algorithm>

THashSteps HashSteps(std::string_view bytes) {
  THashSteps st;
  st.Bytes = std::string(bytes);
  // Only the first 255 bytes are hashed, so a 300-byte key gets Used 255 and Cut() returns true.
  st.Used = bytes.size() < 255 ? static_cast<int>(bytes.size()) : 255;
  const auto byte = [&](int k) { return static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(k)]); };

  for (int k = 0; k < st.Used; ++k) {
    if (byte(k) > st.Max) st.Max = byte(k);
    if (byte(k) < st.Min) st.Min = byte(k);
  }
  // The full product is passed on, and Hash3Step keeps only its low 8 bits.
  const unsigned weight = static_cast<unsigned>(st.Max) * st.Min;
  std::uint8_t s1 = 0, s2 = 0, s3 = 0;
  st.Sums.reserve(static_cast<std::size_t>(st.Used));
  for (int k = 0; k < st.Used; ++k) {
    const auto i = static_cast<unsigned>(k + 1);
    s1 = Hash1Step(s1, i, byte(k));
    s2 = Hash2Step(s2, byte(k));
    s3 = Hash3Step(s3, i, byte(k), weight);
    st.Sums.push_back({s1, s2, s3});
  }
  st.Sum = {s1, s2, s3};
  // Result takes each final sum modulo TableSize, so a Hash1 sum of 200 in a 71-slot table lands
  // in slot 58.
  for (std::size_t f = 0; f < 3; ++f) st.Result[f] = static_cast<std::uint8_t>(st.Sum[f] % TableSize);
  return st;
}

std::array<std::uint8_t, 3> HashSums(std::string_view bytes, std::uint8_t salt) {
  bytes = bytes.substr(0, 255);
  // The salt is applied before the largest and smallest bytes are found, so weight comes from the
  // salted bytes too.
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(bytes[k] ^ salt); };
  unsigned mx = 0, mn = 255;
  for (std::size_t k = 0; k < bytes.size(); ++k) {
    mx = std::max<unsigned>(mx, byte(k));
    mn = std::min<unsigned>(mn, byte(k));
  }
  const unsigned weight = mx * mn;
  std::uint8_t s1 = 0, s2 = 0, s3 = 0;
  for (std::size_t k = 0; k < bytes.size(); ++k) {
    const auto i = static_cast<unsigned>(k + 1);
    s1 = Hash1Step(s1, i, byte(k));
    s2 = Hash2Step(s2, byte(k));
    s3 = Hash3Step(s3, i, byte(k), weight);
  }
  return {s1, s2, s3};
}

std::string HashStepFormula(int function) {
  switch (function) {
    case 1: return "s ← (s + i·c) mod 256";
    case 2: return "s ← (s + c) mod 256";
    case 3: return "s ← (s + i·c·mx·mn) mod 256";
    default: return {};
  }
}
