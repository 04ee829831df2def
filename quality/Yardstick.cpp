#include "Yardstick.h"

std::uint8_t Fnv1aHash(const Str255& key) {
  constexpr std::uint32_t kOffsetBasis = 2166136261u;
  constexpr std::uint32_t kPrime = 16777619u;
  std::uint32_t h = kOffsetBasis;
  for (unsigned i = 0; i < key.Length; ++i) {
    h ^= key.Chars[i];
    h *= kPrime;
  }
  return static_cast<std::uint8_t>(h % TableSize);
}
