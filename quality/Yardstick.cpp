/*
 * Computes 32-bit FNV-1a, xor then multiply for each byte, and reduces it modulo the table size.
 */
#include "quality/Yardstick.h"

std::uint32_t Fnv1a(std::string_view bytes) {
  std::uint32_t h = 2166136261u;
  for (const char c : bytes) {
    h ^= static_cast<std::uint8_t>(c);
    h *= 16777619u;
  }
  return h;
}

std::uint8_t Fnv1aHash(const Str255& key) { return static_cast<std::uint8_t>(Fnv1a(key.View()) % TableSize); }
