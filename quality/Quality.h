// How evenly a hash function spreads random keys over the table's slots.
#pragma once

#include <array>
#include <cstdint>
#include <random>

#include "hash/UHash.h"

using TBucketCounts = std::array<std::int32_t, TableSize>;

// The one uniform generator of the evaluation; callers seed it.
using TRandom = std::mt19937;

// A seed from the clock, for a run that asks for no seed of its own.
std::uint32_t ClockSeed();

constexpr int IdealKeysPerBucket = 10;
constexpr int MinKeyLength = 5;
constexpr int MaxKeyLength = 14;
constexpr int MinKeyCode = 65;
constexpr int MaxKeyCode = 121;

// The Windows-1251 letters А..я; Ё and ё lie outside and are not drawn.
constexpr int MinCyrillicKeyCode = 0xC0;
constexpr int MaxCyrillicKeyCode = 0xFF;

// 5 to 14 characters, each a byte from 65 to 121.
Str255 RandomKey(TRandom& rng);
// 5 to 14 characters, each a Cyrillic letter from 0xC0 to 0xFF.
Str255 RandomCyrillicKey(TRandom& rng);

// The same draws as RandomKey, written over key's length and first
// characters; the bytes after them are left as they were. For loops that
// reuse one key instead of clearing 256 bytes for each.
void DrawRandomKey(Str255& key, TRandom& rng);

// Counts 71 * n fresh random keys into the buckets their hash selects.
TBucketCounts Distribution(THashFunc f, std::int32_t n, TRandom& rng);

// Counts `keys` fresh keys of RandomKey (Distribution(f, n) draws the same
// as CountRandomKeys(f, 71 * n)) or of RandomCyrillicKey.
TBucketCounts CountRandomKeys(THashFunc f, std::int64_t keys, TRandom& rng);
TBucketCounts CountRandomCyrillicKeys(THashFunc f, std::int64_t keys, TRandom& rng);

// Counts the given keys instead of random ones.
template <typename Range>
TBucketCounts CountKeys(THashFunc f, const Range& keys) {
  TBucketCounts counts{};
  for (const Str255& k : keys) ++counts[f(k)];
  return counts;
}

// The sum over all 71 buckets of |count - 10|; 0 for a perfect spread.
std::int32_t Deviation(const TBucketCounts& counts);

// The same against any ideal level, for samples that are not 710 keys.
double DeviationFrom(const TBucketCounts& counts, double ideal);
