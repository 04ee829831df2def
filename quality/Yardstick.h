// A well-mixed hash to set the table's three against: what a good function
// of the same keys looks like, shown beside them and named as such.
#pragma once

#include <cstdint>
#include <string_view>

#include "hash/UHash.h"
#include "text/Lang.h"

// 32-bit FNV-1a of the bytes (offset basis 2166136261, prime 16777619): the
// yardstick below and the step of the experiments' double hashing.
std::uint32_t Fnv1a(std::string_view bytes);

// 32-bit FNV-1a over the key's bytes, taken modulo 71. Each byte is folded
// into all 32 bits, and the remainder of a 32-bit value spreads far more
// evenly over 71 slots than an 8-bit sum can (see Judge.h).
std::uint8_t Fnv1aHash(const Str255& key);
// The yardstick as the window and the command line list it beside Hash1..Hash3.
inline constexpr THashFunc YardstickFunc = &Fnv1aHash;
constexpr const char* YardstickName = "FNV-1a";
constexpr const char* YardstickTitle = HL_NOOP("Yardstick", "FNV-1a по модулю 71 (эталон хорошей хеш-функции)");
